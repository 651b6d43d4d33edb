#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "features/chattools/common/chattools_rules.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/bot_records.h"
#include "models/discovery_records.h"

// One storyline of a user-made character before the chat switches to it: its picture, title line
// and description (loaded when it opens), collapsed or expanded, and the start button.
class ChatStoryDetailDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the storyline list")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString desc READ desc NOTIFY detailInfoChanged)
    Q_PROPERTY(QString bg READ bg NOTIFY detailInfoChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    TN_PROPERTY(bool, expanded, setExpanded, false)

public:
    ChatStoryDetailDialog(const BotData &storyLine, std::function<void(const BotData &)> onStart, QObject *parent);
    QString title() const;
    QString desc() const { return m_detailInfo ? m_detailInfo->desc : QString(); }
    QString bg() const { return m_detailInfo ? m_detailInfo->bg : QString(); }
    const BotData &storyLine() const { return m_storyLine; }
    // Asks the storyline's detail ("get_AI_Custom_Info", getType 2).
    void getProfile();
    Q_INVOKABLE void start();

signals:
    void expandedChanged();
    void detailInfoChanged();

private:
    BotData m_storyLine;
    std::function<void(const BotData &)> m_onStart;
    std::optional<TNBotDetailInfo> m_detailInfo;
};

// The storylines of one user-made character or scene, by partition: marks the one the chat
// follows, switches the chat to another, and lets the author create, edit and delete them.
class ChatStorylinePageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QStringList categories READ categories NOTIFY groupsChanged)
    Q_PROPERTY(QVariantList visibleStoryLines READ visibleStoryLines NOTIFY visibleStoryLinesChanged)
    Q_PROPERTY(bool isAuthor READ isAuthor CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(ChatStoryDetailDialog *detail READ detail NOTIFY detailChanged)
    TN_PROPERTY(int, currentIndex, setCurrentIndex, 0)
    TN_PROPERTY(int, selectedCategory, setSelectedCategory, 0)
    TN_PROPERTY(bool, loading, setLoading, false)

public:
    explicit ChatStorylinePageController(QObject *parent = nullptr);

    QStringList categories() const;
    QVariantList visibleStoryLines() const;
    bool isAuthor() const { return m_isAuthor; }
    QString type() const { return m_type; }
    QString botID() const { return m_botID; }
    ChatStoryDetailDialog *detail() const { return m_detail; }
    const QList<BotData> &allStoryLines() const { return m_all; }

    Q_INVOKABLE void getData();
    Q_INVOKABLE void cantoryItemClick(int index);
    // The card at a position of the visible list.
    Q_INVOKABLE void itemClick(int row);
    Q_INVOKABLE void deleteItem(int row);
    Q_INVOKABLE void create();
    Q_INVOKABLE void closeDetail();
    void changeStoryLine(const BotData &entry);
    // The back key closes the detail dialog first.
    Q_INVOKABLE bool systemBack();
    void performAsyncOperation(const QString &name, const QVariant &data) override;

signals:
    void currentIndexChanged();
    void selectedCategoryChanged();
    void loadingChanged();
    void groupsChanged();
    void visibleStoryLinesChanged();
    void detailChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void getCurrentStoryLine();
    void toCreateStoryline();
    int kind() const { return m_type == QLatin1String("bot") ? 2 : 4; }

    bool m_fromChatSetting = false;
    bool m_isAuthor = false;
    QString m_botID;
    QString m_sceneID;
    QString m_type = QStringLiteral("bot");
    QList<BotData> m_all;
    QList<ChatToolsRules::StorylineGroup> m_groups;
    QList<BotData> m_visible;
    QPointer<ChatStoryDetailDialog> m_detail;
    bool m_busy = false;
};
