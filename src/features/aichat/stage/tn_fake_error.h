#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class TNofficialRBTState;

// Character 25's fake error screen: a console that types a fixed script of six texts line by
// line (progress bars count up, the red warning is followed by the eye picture) while the
// figure plays its error animation, then restores the figure and ends. The rows are the lines
// shown, the newest first.
class TNfakeError : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the chat's easter egg")
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    enum Role { TextRole = Qt::UserRole + 1, ErrorRole, ImageRole };

    // One character of a line: its text ("\n" for a line break, "IMAGE" for the eye picture).
    struct CharacterDisplay {
        QString character;
        bool isVisible = false;
    };
    using Line = QList<CharacterDisplay>;

    TNfakeError(TNofficialRBTState *stage, QObject *parent);
    ~TNfakeError() override;

    static const QStringList &messages();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void start();
    bool running() const { return m_running; }
    const QList<Line> &displayLines() const { return m_lines; }
    // What a line shows: its visible characters, the hidden ones as nothing.
    static QString shown(const Line &line);

signals:
    void runningChanged();
    void finished();

private:
    void build();
    void next();
    void insertLine(const Line &line);
    void replaceNewest(const Line &line);
    void reveal(int column);
    void stageTracks(const QStringList &names, bool loop);
    void wait(int ms);
    void act(std::function<void()> f);

    QPointer<TNofficialRBTState> m_stage;
    QList<Line> m_lines;
    bool m_isImageShown = false;
    bool m_running = false;
    // The script as a list of steps: a wait (ms) or an action.
    struct Step {
        int waitMs = 0;
        std::function<void()> action;
    };
    QList<Step> m_steps;
    int m_next = 0;
    QTimer m_timer;
};
