/*
 * Declares the character page as properties for QML plus invokable actions. The fetched values are
 * kept apart from m_botModel, the record the route brought, and the shown* getters prefer the
 * fetched value and fall back to that record. They therefore share the notify signals of the
 * fetched properties, so changing m_botModel means emitting those signals by hand. Storylines are
 * held twice, as a flat list and as groups, and m_selectedCategoryIndex decides which of them
 * feeds the rows.
 */
#pragma once

#include "features/discovery/common/discovery_rows.h"
#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/discovery_records.h"

// The page of one user-made character: its card, author, tags and storylines by partition;
// from it a chat starts on a chosen storyline.
class CustomCharacterPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QString botID READ botID NOTIFY botIDChanged)
    Q_PROPERTY(QString botName READ botName NOTIFY botNameChanged)
    Q_PROPERTY(QString botAvatar READ botAvatar NOTIFY botAvatarChanged)
    Q_PROPERTY(QString authorID READ authorID NOTIFY authorIDChanged)
    Q_PROPERTY(QString authorName READ authorName NOTIFY authorNameChanged)
    Q_PROPERTY(QString botDesc READ botDesc NOTIFY botDescChanged)
    Q_PROPERTY(QString botBg READ botBg NOTIFY botBgChanged)
    Q_PROPERTY(QStringList tagList READ tagList NOTIFY tagListChanged)
    Q_PROPERTY(QString introLines READ introLines NOTIFY introLinesChanged)
    Q_PROPERTY(QString latestActiveDate READ latestActiveDate NOTIFY latestActiveDateChanged)
    Q_PROPERTY(QStringList groupTitles READ groupTitles NOTIFY groupsChanged)
    Q_PROPERTY(int selectedCategoryIndex READ selectedCategoryIndex NOTIFY selectedCategoryIndexChanged)
    Q_PROPERTY(DiscoveryRows *visibleList READ visibleList CONSTANT)
    Q_PROPERTY(bool popupExpanded READ popupExpanded WRITE setPopupExpanded NOTIFY popupExpandedChanged)
    Q_PROPERTY(QVariantMap popup READ popup NOTIFY popupChanged)
    Q_PROPERTY(bool isSelf READ isSelf NOTIFY botIDChanged)
    Q_PROPERTY(QString shownName READ shownName NOTIFY botNameChanged)
    Q_PROPERTY(QString shownAvatar READ shownAvatar NOTIFY botAvatarChanged)
    Q_PROPERTY(QString shownDesc READ shownDesc NOTIFY botDescChanged)
    Q_PROPERTY(QString modelID READ modelID NOTIFY botIDChanged)
    TN_PROPERTY(QString, botID, setBotID, QString())
    TN_PROPERTY(QString, botName, setBotName, QString())
    TN_PROPERTY(QString, botAvatar, setBotAvatar, QString())
    TN_PROPERTY(QString, authorID, setAuthorID, QString())
    TN_PROPERTY(QString, authorName, setAuthorName, QString())
    TN_PROPERTY(QString, botDesc, setBotDesc, QString())
    TN_PROPERTY(QString, botBg, setBotBg, QString())
    TN_PROPERTY(QStringList, tagList, setTagList, QStringList())
    TN_PROPERTY(QString, introLines, setIntroLines, QString())
    TN_PROPERTY(QString, latestActiveDate, setLatestActiveDate, QString())
    TN_PROPERTY(bool, popupExpanded, setPopupExpanded, false)
    Q_PROPERTY(double headerFraction READ headerFraction NOTIFY headerFractionChanged)
    Q_PROPERTY(bool showStickyTabBar READ showStickyTabBar NOTIFY showStickyTabBarChanged)
    TN_PROPERTY(double, headerFraction, setHeaderFraction, 0)
    TN_PROPERTY(bool, showStickyTabBar, setShowStickyTabBar, false)
public:
    explicit CustomCharacterPageController(QObject *parent = nullptr);

    bool isSelf() const { return m_isSelf; }
    // The ID the route brought, which can differ from botID because the detail answer sets that
    // one separately.
    QString modelID() const { return m_botModel.botID; }
    QString shownName() const;
    // Falls back to the route's avatar until a fetched one is there, or when the fetched one is
    // empty.
    QString shownAvatar() const { return m_botAvatar.isEmpty() ? m_botModel.avator : m_botAvatar; }
    QString shownDesc() const { return m_botDesc.isEmpty() ? m_botModel.desc : m_botDesc; }
    QStringList groupTitles() const;
    int selectedCategoryIndex() const { return m_selectedCategoryIndex; }
    DiscoveryRows *visibleList() const { return m_visible; }
    // Returned by value, so a view sees later changes through popupChanged and not through a map
    // it has kept.
    QVariantMap popup() const { return m_popup; }
    const QList<QList<BotData>> &groupList() const { return m_groups; }

    // Reloads everything: detail, author and storylines. Pass true to cover the page with the
    // loading overlay meanwhile.
    void getInfo(bool showLoading = false);
    // Reloads the storylines alone, for the author ID known at that moment.
    Q_INVOKABLE void getData();
    // Selects the partition at this position in groupTitles. An index out of range or already
    // selected is ignored.
    Q_INVOKABLE void cantoryItemClick(int index);
    // Starts the chat: on storyline `index`, or ("" ) on the first storyline shown.
    Q_INVOKABLE void toChat(const QString &index = QString());
    Q_INVOKABLE void toAuthorPage();
    Q_INVOKABLE void showImagePreview(bool isAvatar = true);
    // Either opens the settings or emits reportMenuRequested, depending on isSelf.
    Q_INVOKABLE void moreTapped();
    Q_INVOKABLE void toReportRole();
    Q_INVOKABLE void openReward();
    Q_INVOKABLE void toSearchPageByTag(const QString &tag);
    // The storyline pop-up of a card: opens it collapsed and fetches its detail once.
    Q_INVOKABLE void openStoryline(const QString &index, const QString &name);
    // Reuses the open page for another character. It takes the same arguments as the route and
    // changes nothing if they are rejected.
    void reloadNewData(const QVariantMap &arguments);
    // The page scrolled `offset` logical pixels from its top: the header (250 design units)
    // closes, and from 200 on the tab bar stays under the toolbar.
    Q_INVOKABLE void scrolled(double offset);
    // Called with the name of a notification that onInit registered for; other names are ignored.
    void performAsyncOperation(const QString &name, const QVariant &data) override;

signals:
    void botIDChanged();
    void botNameChanged();
    void botAvatarChanged();
    void authorIDChanged();
    void authorNameChanged();
    void botDescChanged();
    void botBgChanged();
    void tagListChanged();
    void introLinesChanged();
    void latestActiveDateChanged();
    void groupsChanged();
    void selectedCategoryIndexChanged();
    void popupExpandedChanged();
    void popupChanged();
    void headerFractionChanged();
    void showStickyTabBarChanged();
    // The report menu of the more button (for a character that is not the user's own).
    void reportMenuRequested();

protected:
    void onInit() override;
    void onClose() override;

private:
    void takeArguments();
    // The callback runs after a successful, current answer, even when that answer holds no
    // storylines.
    void getStoryLine(std::function<void()> done = {});
    void setVisibleListValue();
    void startChat(const QString &index);
    // Filled by takeArguments and not by the detail answer. Requests for the detail and the
    // storylines use its ID.
    tn_custom_list_newest m_botModel;
    // Taken from the route's arguments, not worked out from the author ID.
    bool m_isSelf = false;
    // The sorted storylines of all partitions, shown when the selected index is 0.
    QList<BotData> m_storyLines;
    // The same storylines split by partition. The order gives the positions used by groupTitles
    // and cantoryItemClick.
    QList<QList<BotData>> m_groups;
    // Must be 0 or a valid position in m_groups, since setVisibleListValue uses it without a
    // further check.
    int m_selectedCategoryIndex = 0;
    // Created once in the constructor as a child of this object. Its rows are replaced but the
    // pointer stays, which is why the property can be CONSTANT.
    DiscoveryRows *m_visible = nullptr;
    QVariantMap m_popup;
    // Numbers of the latest detail, storyline and pop-up requests. They are separate so that
    // reloading one kind does not discard a pending answer of another.
    quint64 m_infoSerial = 0;
    quint64 m_storySerial = 0;
    quint64 m_popupSerial = 0;
};

RouteBinding customCharacterPageBinding();
