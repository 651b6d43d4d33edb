#pragma once

#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "features/aichat/common/aichat_queries.h"
#include "features/aichat/common/aichat_rules.h"
#include "features/aichat/chat_page/ai_chat_draft_store.h"
#include "features/aichat/chat_page/ai_chat_loader.h"
#include "features/aichat/chat_page/ai_chat_message_road.h"
#include "features/aichat/chat_page/ai_chat_placement_store.h"
#include "features/aichat/common/aichat_message_list.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "features/aichat/chat_page/tn_chat2_bot_view_model.h"

class TNofficialRBTState;
class TnOfficialEasterEgg;
class TNfakeError;


// The controller of the AI chat page: one conversation with an official character, a user-made
// character or a scene. It is the face the page binds to and keeps only the page's own state (the
// field, the panel, the history sheet); the work is done by its pieces: the loader (storyline,
// history, stage), the message road (sending, replies, regenerate), the placement store and the
// draft store.
class TnChat2BotController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chat route")
    Q_MOC_INCLUDE("features/aichat/stage/tn_fake_error.h")
    Q_PROPERTY(TnChat2BotViewModel *viewModel READ viewModel CONSTANT)
    Q_PROPERTY(AiChatMessageList *messageList READ messageList CONSTANT)
    Q_PROPERTY(bool valid READ valid CONSTANT)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(bool showBottomView READ showBottomView WRITE setShowBottomView NOTIFY showBottomViewChanged)
    Q_PROPERTY(bool showChatHistory READ showChatHistory WRITE setShowChatHistory NOTIFY showChatHistoryChanged)
    Q_PROPERTY(bool showHistoryList READ showHistoryList WRITE setShowHistoryList NOTIFY showHistoryListChanged)
    Q_PROPERTY(int historyAnimationMs READ historyAnimationMs NOTIFY historyAnimationMsChanged)
    Q_PROPERTY(bool isFirstHistoryBuild READ isFirstHistoryBuild WRITE setIsFirstHistoryBuild NOTIFY isFirstHistoryBuildChanged)
    Q_PROPERTY(QString bgImageUrl READ bgImageUrl NOTIFY bgImageUrlChanged)
    Q_PROPERTY(bool isAuthor READ isAuthor NOTIFY isAuthorChanged)
    Q_PROPERTY(bool showBgEditor READ showBgEditor WRITE setShowBgEditor NOTIFY showBgEditorChanged)
    Q_PROPERTY(QString spineAtlas READ spineAtlas NOTIFY spineAtlasChanged)
    Q_PROPERTY(QString spineSkelon READ spineSkelon NOTIFY spineSkelonChanged)
    Q_PROPERTY(QString emotion READ emotion NOTIFY emotionChanged)
    Q_PROPERTY(QString dress READ dress NOTIFY dressChanged)
    Q_PROPERTY(QString bgX READ bgX WRITE setBgX NOTIFY bgXChanged)
    Q_PROPERTY(QString bgY READ bgY WRITE setBgY NOTIFY bgYChanged)
    Q_PROPERTY(QString bgScale READ bgScale WRITE setBgScale NOTIFY bgScaleChanged)
    Q_PROPERTY(double spineX READ spineX NOTIFY spineXChanged)
    Q_PROPERTY(double spineY READ spineY NOTIFY spineYChanged)
    Q_PROPERTY(double spineScale READ spineScale NOTIFY spineScaleChanged)
    Q_PROPERTY(double localImageX READ localImageX WRITE setLocalImageX NOTIFY localImageXChanged)
    Q_PROPERTY(double localImageY READ localImageY WRITE setLocalImageY NOTIFY localImageYChanged)
    Q_PROPERTY(double localImageScale READ localImageScale WRITE setLocalImageScale NOTIFY localImageScaleChanged)
    Q_PROPERTY(bool hasLocalImage READ hasLocalImage NOTIFY hasLocalImageChanged)
    Q_PROPERTY(QString localImagePath READ localImagePath NOTIFY hasLocalImageChanged)
    Q_PROPERTY(bool isEditingLocalImage READ isEditingLocalImage WRITE setIsEditingLocalImage NOTIFY isEditingLocalImageChanged)
    Q_PROPERTY(QString modelName READ modelName WRITE setModelName NOTIFY modelNameChanged)
    Q_PROPERTY(bool isPlayingEasterEgg READ isPlayingEasterEgg WRITE setIsPlayingEasterEgg NOTIFY isPlayingEasterEggChanged)
    Q_PROPERTY(bool isRegenerating READ isRegenerating NOTIFY isRegeneratingChanged)
    Q_PROPERTY(bool bottomPanelOpen READ bottomPanelOpen NOTIFY bottomPanelOpenChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString userAvatar READ userAvatar CONSTANT)
    Q_PROPERTY(double topDistance READ topDistance WRITE setTopDistance NOTIFY topDistanceChanged)
    Q_PROPERTY(QVariantList panelItems READ panelItems CONSTANT)
    Q_PROPERTY(TNfakeError *fakeError READ fakeError NOTIFY fakeErrorChanged)

    TN_PROPERTY(QString, inputText, setInputText, QString())
    TN_PROPERTY(bool, showBottomView, setShowBottomView, true)
    TN_PROPERTY(bool, showChatHistory, setShowChatHistory, true)
    TN_PROPERTY(bool, showHistoryList, setShowHistoryList, true)
    TN_PROPERTY(int, historyAnimationMs, setHistoryAnimationMs, 150)
    TN_PROPERTY(bool, isFirstHistoryBuild, setIsFirstHistoryBuild, true)
    TN_PROPERTY(bool, isAuthor, setIsAuthor, false)
    TN_PROPERTY(bool, showBgEditor, setShowBgEditor, false)
    TN_PROPERTY(bool, isEditingLocalImage, setIsEditingLocalImage, false)
    TN_PROPERTY(bool, isPlayingEasterEgg, setIsPlayingEasterEgg, false)

public:
    explicit TnChat2BotController(QObject *parent = nullptr);
    ~TnChat2BotController() override;

    TnChat2BotViewModel *viewModel() const { return m_viewModel; }
    AiChatMessageList *messageList() const { return m_messages; }
    bool valid() const { return m_valid; }
    // The bottom panel's open state belongs to the message manager.
    bool bottomPanelOpen() const;
    void setBottomPanelOpen(bool open);
    // Placements belong to the placement store.
    AiChatPlacementStore *placements() const { return m_placements; }
    bool hasLocalImage() const { return m_placements->hasLocalImage(); }
    QString localImagePath() const { return m_placements->localImagePath(); }
    QString bgX() const { return m_placements->bgX(); }
    void setBgX(const QString &v) { m_placements->setBgX(v); }
    QString bgY() const { return m_placements->bgY(); }
    void setBgY(const QString &v) { m_placements->setBgY(v); }
    QString bgScale() const { return m_placements->bgScale(); }
    void setBgScale(const QString &v) { m_placements->setBgScale(v); }
    double localImageX() const { return m_placements->localImageX(); }
    void setLocalImageX(double v) { m_placements->setLocalImageX(v); }
    double localImageY() const { return m_placements->localImageY(); }
    void setLocalImageY(double v) { m_placements->setLocalImageY(v); }
    double localImageScale() const { return m_placements->localImageScale(); }
    void setLocalImageScale(double v) { m_placements->setLocalImageScale(v); }
    QString userId() const { return AiChatSession::userId(); }
    QString userAvatar() const { return AiChatSession::userAvatar(); }
    double topDistance() const;
    void setTopDistance(double v);
    QVariantList panelItems() const;

    // Set-up from the service, by the loader.
    AiChatLoader *loader() const { return m_loader; }
    QString bgImageUrl() const { return m_loader->bgImageUrl(); }
    QString spineAtlas() const { return m_loader->spineAtlas(); }
    QString spineSkelon() const { return m_loader->spineSkelon(); }
    double spineX() const { return m_loader->spineX(); }
    double spineY() const { return m_loader->spineY(); }
    double spineScale() const { return m_loader->spineScale(); }
    QString modelName() const { return m_loader->modelName(); }
    void setModelName(const QString &name) { m_loader->setModelName(name); }
    void getSkinAndStoryLine(std::function<void()> done = {}) { m_loader->getSkinAndStoryLine(std::move(done)); }
    Q_INVOKABLE void getModeList() { m_loader->getModeList(); }
    Q_INVOKABLE void getHistory() { m_loader->getHistory(); }
    // The chat's storyline was changed elsewhere: reads it again, then its history.
    Q_INVOKABLE void reloadStoryLine()
    {
        QPointer<TnChat2BotController> self(this);
        getSkinAndStoryLine([self] {
            if (self)
                self->getHistory();
        });
    }

    // The official character's stage, when the page shows one (it registers itself), and the
    // easter eggs that drive it.
    TNofficialRBTState *officialStage() const;
    void setOfficialStage(TNofficialRBTState *stage);
    TnOfficialEasterEgg *easterEgg() const { return m_easterEgg; }
    TNfakeError *fakeError() const;

    // The message road.
    AiChatMessageRoad *road() const { return m_road; }
    bool isRegenerating() const { return m_road->isRegenerating(); }
    bool loading() const { return m_road->loading(); }
    QString emotion() const { return m_road->emotion(); }
    QString dress() const { return m_road->dress(); }
    QString regenerateMsgID() const { return m_road->regenerateMsgID(); }
    QString regenerateContent() const { return m_road->regenerateContent(); }
    Q_INVOKABLE void sendMsg();
    void sendMsgtoRBT(const QString &text) { m_road->sendMsgtoRBT(text); }
    void sendMsgtoRBTOpenchatting() { m_road->sendMsgtoRBTOpenchatting(); }
    Q_INVOKABLE void sendMsgtoRBTReset(const QString &command) { m_road->sendMsgtoRBTReset(command); }
    Q_INVOKABLE void askRegenerate(const QString &msgID) { m_road->askRegenerate(msgID); }
    void sendMsgtoRBTregenerate(const QString &msgID, const QString &content) { m_road->sendMsgtoRBTregenerate(msgID, content); }
    void sendMsgtoRBTregenerateRecieve(const AiChatRecord &record) { m_road->sendMsgtoRBTregenerateRecieve(record); }
    void cancelregenerate() { m_road->cancelregenerate(); }
    Q_INVOKABLE void sendMsgtoRBTregenerateSelect(const QString &msgID, const QString &content)
    {
        m_road->sendMsgtoRBTregenerateSelect(msgID, content);
    }
    Q_INVOKABLE void resendFailed(int row) { m_road->resendFailed(row); }

    // Cells.
    Q_INVOKABLE void copyContent(int row);
    Q_INVOKABLE void deletHistory(const QString &msgID) { m_road->deletHistory(msgID); }
    Q_INVOKABLE void editHistory(const QString &msgID) { m_road->editHistory(msgID); }
    Q_INVOKABLE void addressSpeaker(int row);

    // Export.
    Q_INVOKABLE void exportChatHistory();

    // Display and background.
    void checkLocalImage() { m_placements->checkLocalImage(); }
    Q_INVOKABLE void loadPositionAndScale() { m_placements->loadPositionAndScale(); }
    Q_INVOKABLE void savePositionAndScale() { m_placements->savePositionAndScale(); }
    Q_INVOKABLE void loadBgSettings();
    Q_INVOKABLE void saveBgSettings();
    // A custom picture of a character changed (the app-wide event).
    void onBotImageChanged(const QString &chatType, const QString &botID) { m_placements->onBotImageChanged(chatType, botID); }

    // The sheets of the page. Each opener keeps the sheet's id so the page closes what is still
    // open when it closes.
    Q_INVOKABLE void openModeSheet();
    Q_INVOKABLE void openReplyOrder();
    // The display sheet's entries into the placement editor: the default background, or the
    // user's own picture (refused with a toast when there is none; the sheet then stays open).
    Q_INVOKABLE bool openBgEditor(bool localImage);
    // The placement editor: a drag step, the scale slider, "restore_default", confirm and cancel.
    Q_INVOKABLE void editorDrag(double dx, double dy);
    Q_INVOKABLE void editorScale(double scale);
    Q_INVOKABLE double editorScaleValue() const;
    Q_INVOKABLE void editorRestoreDefault();
    Q_INVOKABLE void editorConfirm();
    Q_INVOKABLE void editorCancel();
    // The stage's tilt coefficients, rounded to one decimal and stored at once.
    Q_INVOKABLE void setScaleFactor(double value);
    Q_INVOKABLE void setMaxEffect(double value);
    Q_INVOKABLE void toggleTimeShow();
    QList<int> openSheets() const { return m_sheets; }

    // Page actions.
    Q_INVOKABLE void toChatSetting();
    Q_INVOKABLE void hideBottomPannelView();
    Q_INVOKABLE void toggleBottomPanel();
    Q_INVOKABLE void runPanelItem(const QString &id);
    // A back request of the system (Esc, Alt+Left): back to the root page, never while an easter
    // egg plays.
    Q_INVOKABLE void backToRoot();
    Q_INVOKABLE bool systemBack();
    Q_INVOKABLE bool acceptInput(const QString &text) const { return AiChatRules::fitsInputLimit(text); }
    Q_INVOKABLE void dragUpdate(double S, double H, double B, double d);
    Q_INVOKABLE void dragEnd(double H, double B);
    Q_INVOKABLE void checkInitialDragPosition(double H, double B);

    // The text field's text (the QML field mirrors it both ways).
    QString fieldText() const { return m_fieldText; }
    Q_INVOKABLE void setFieldText(const QString &text);

signals:
    void inputTextChanged();
    void showBottomViewChanged();
    void showChatHistoryChanged();
    void showHistoryListChanged();
    void historyAnimationMsChanged();
    void isFirstHistoryBuildChanged();
    void bgImageUrlChanged();
    void isAuthorChanged();
    void showBgEditorChanged();
    void spineAtlasChanged();
    void spineSkelonChanged();
    void emotionChanged();
    void dressChanged();
    void bgXChanged();
    void bgYChanged();
    void bgScaleChanged();
    void spineXChanged();
    void spineYChanged();
    void spineScaleChanged();
    void localImageXChanged();
    void localImageYChanged();
    void localImageScaleChanged();
    void hasLocalImageChanged();
    void isEditingLocalImageChanged();
    void modelNameChanged();
    void isPlayingEasterEggChanged();
    void isRegeneratingChanged();
    void bottomPanelOpenChanged();
    void loadingChanged();
    void topDistanceChanged();
    void fakeErrorChanged();
    // A reply set the stage's emotion and dress (again, also when they did not change).
    void expressionApplied();
    // The field's text was set by the controller (draft, clearing, restoring).
    void fieldTextReplaced(const QString &text);
    void focusDropped();
    // The user's own message became the newest entry: the list shows it.
    void ownMessageShown();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;
    void configAppLifeCycleResumed() override;

private:
    void clearInputText();
    void restoreUnsent(const QString &text);
    void getInputTextDraft();
    void setInputTextDraft();
    void addToField(const QString &text);

    TnChat2BotViewModel *m_viewModel = nullptr;
    AiChatMessageList *m_messages = nullptr;
    bool m_valid = true;
    QString m_fieldText;
    std::unique_ptr<AiChatDraftStore> m_drafts;
    // The draft is kept a moment after the last key, so a crash loses at most that moment.
    QTimer m_draftPause;
    static constexpr int kDraftPauseMs = 800;
    AiChatPlacementStore *m_placements = nullptr;
    AiChatLoader *m_loader = nullptr;
    AiChatMessageRoad *m_road = nullptr;
    AiChatConfirm *m_confirm = nullptr;
    QList<int> m_sheets;
    QPointer<TNofficialRBTState> m_officialStage;
    TnOfficialEasterEgg *m_easterEgg = nullptr;
    void keepSheet(int id);
};
