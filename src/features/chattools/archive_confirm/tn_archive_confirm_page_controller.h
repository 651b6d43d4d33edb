#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// Confirms one save action of the open AI chat: a new save, the first step of an overwrite (the
// slot is picked on the save slot list), or the load of a save, which switches the chat to the
// save's storyline and reloads it.
class TnArchiveConfirmPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList previewList READ previewList NOTIFY previewListChanged)
    // The preview as drawn from the top: the first line lowest.
    Q_PROPERTY(QVariantList previewTopDown READ previewTopDown NOTIFY previewListChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    Q_PROPERTY(int noteLength READ noteLength NOTIFY noteChanged)
    Q_PROPERTY(int noteMaxBytes READ noteMaxBytes CONSTANT)
    Q_PROPERTY(bool noteEditable READ noteEditable CONSTANT)
    Q_PROPERTY(QString storyLineID READ storyLineID CONSTANT)
    Q_PROPERTY(QString showname READ showname CONSTANT)
    Q_PROPERTY(int mode READ mode CONSTANT)

public:
    enum Mode { Other, NewSave, OverWrite, Load };
    Q_ENUM(Mode)

    explicit TnArchiveConfirmPageController(QObject *parent = nullptr);

    QVariantList previewList() const { return m_previewList; }
    QVariantList previewTopDown() const { return QVariantList(m_previewList.crbegin(), m_previewList.crend()); }
    QString note() const { return m_note; }
    int noteLength() const;
    int noteMaxBytes() const;
    bool noteEditable() const { return m_isNew || m_isOverWrite; }
    QString storyLineID() const { return arg("storyLineID"); }
    QString showname() const { return arg("showname"); }
    int mode() const { return m_mode; }
    int kindCode() const;

    // An edit of the note; false when it was refused (over the byte limit, or read-only).
    Q_INVOKABLE bool setNote(const QString &text);
    Q_INVOKABLE void onCommit();
    void getNearestHistory();
    void backToChat(const QString &botID, const QString &storyLineID);

signals:
    void previewListChanged();
    void noteChanged();

protected:
    void onInit() override;

private:
    QString arg(const char *key) const;
    void load(const QString &storyLineID);

    QVariantList m_previewList;
    QString m_note;
    bool m_isOfficial = false;
    bool m_isBot = false;
    bool m_isNew = false;
    bool m_isOverWrite = false;
    Mode m_mode = Other;
    bool m_busy = false;
    // The storyline was switched for a load whose own request then failed: a retry only loads.
    bool m_storylineSwitched = false;
};
