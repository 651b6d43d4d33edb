#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>

#include "features/aichat/chat_page/tn_chat2_bot_view_model.h"
#include "features/aichat/common/aichat_message_list.h"
#include "framework/tn_property.h"

// Loads what an AI chat shows before the first message: the storyline with its picture, the
// official character's stage and experience, a scene's roles, the chosen model and the history.
// Only the newest of overlapping loads is applied, so a reload never duplicates or wipes the
// history. Answers reach it only while the page (`page`, the context of every command) is open.
class AiChatLoader : public QObject
{
    Q_OBJECT
    TN_PROPERTY(QString, bgImageUrl, setBgImageUrl, QString())
    TN_PROPERTY(QString, spineAtlas, setSpineAtlas, QString())
    TN_PROPERTY(QString, spineSkelon, setSpineSkelon, QString())
    TN_PROPERTY(double, spineX, setSpineX, 0)
    TN_PROPERTY(double, spineY, setSpineY, 0)
    TN_PROPERTY(double, spineScale, setSpineScale, 1)
    TN_PROPERTY(QString, modelName, setModelName, QString())

public:
    AiChatLoader(QObject *page, AiChatMessageList *messages, QObject *parent = nullptr);
    void setViewModel(TnChat2BotViewModel *viewModel);

    // The storyline, then what follows from it (details, stage, scene roles and the history of a
    // scene); `done` runs once the storyline's answer has been applied.
    void getSkinAndStoryLine(std::function<void()> done = {});
    void getModeList();
    // The history of a character chat (a scene's follows its roles).
    void getHistory();
    void getBotHistory();
    void getSceneData();
    void getOfficialBotExp();

signals:
    void bgImageUrlChanged();
    void spineAtlasChanged();
    void spineSkelonChanged();
    void spineXChanged();
    void spineYChanged();
    void spineScaleChanged();
    void modelNameChanged();
    // The storyline in use is known (its placements can be read).
    void storylineApplied();
    // The history of a user-made character or scene came back empty: the character opens the chat.
    void historyEmpty();

private:
    void applyStorylineAnswer(const QJsonObject &json);
    void getStoryLineDetailInfo();
    void initialOfficialBotSpineInfo();
    void getSceneDetailData(std::function<void(QList<AiChatRules::SceneRole>)> done);

    QPointer<QObject> m_page;
    AiChatMessageList *m_messages = nullptr;
    TnChat2BotViewModel *m_viewModel = nullptr;
    int m_historyGeneration = 0;
    int m_storylineGeneration = 0;
    int m_sceneGeneration = 0;
};
