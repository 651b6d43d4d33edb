#pragma once

#include "features/discovery/common/discovery_rows.h"
#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/discovery_records.h"

// The detail page of one scene: its picture, author, tags, introduction and storylines by
// partition; its author also edits and deletes it, deletes storylines and starts new ones.
class SceneDetailController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QString sceneID READ sceneID NOTIFY configChanged)
    Q_PROPERTY(bool previewIsSelf READ previewIsSelf NOTIFY configChanged)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY isOwnerChanged)
    Q_PROPERTY(bool sceneLoaded READ sceneLoaded NOTIFY sceneLoadedChanged)
    Q_PROPERTY(QString authorID READ authorID NOTIFY authorIDChanged)
    Q_PROPERTY(QString authorName READ authorName NOTIFY authorNameChanged)
    Q_PROPERTY(QString sceneName READ sceneName NOTIFY sceneNameChanged)
    Q_PROPERTY(QString introduction READ introduction NOTIFY introductionChanged)
    Q_PROPERTY(QString bg READ bg NOTIFY bgChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY tagsChanged)
    Q_PROPERTY(QString latestActiveDate READ latestActiveDate NOTIFY latestActiveDateChanged)
    Q_PROPERTY(QStringList groupTitles READ groupTitles NOTIFY groupsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(DiscoveryRows *shownList READ shownList CONSTANT)
    TN_PROPERTY(QString, authorID, setAuthorID, QString())
    TN_PROPERTY(QString, authorName, setAuthorName, QString())
    TN_PROPERTY(QString, introduction, setIntroduction, QString())
    TN_PROPERTY(QString, bg, setBg, QString())
    TN_PROPERTY(QStringList, tags, setTags, QStringList())
    TN_PROPERTY(QString, latestActiveDate, setLatestActiveDate, QString())
public:
    explicit SceneDetailController(QObject *parent = nullptr);

    QString sceneID() const { return m_sceneID; }
    bool previewIsSelf() const { return m_previewIsSelf; }
    bool isOwner() const { return m_isOwner; }
    bool sceneLoaded() const { return m_sceneLoaded; }
    QString sceneName() const;
    QStringList groupTitles() const;
    int selectedIndex() const { return m_selectedIndex; }
    DiscoveryRows *shownList() const { return m_shown; }
    const QList<QList<BotData>> &partitions() const { return m_groups; }

    Q_INVOKABLE void getInfo();
    Q_INVOKABLE void getStoryLine();
    Q_INVOKABLE void storyCategoryItemClick(int index);
    // The preview of a shown storyline, from where its chat starts.
    Q_INVOKABLE void storylineItemClick(int row);
    Q_INVOKABLE void toSearchPageByTag(const QString &tag);
    Q_INVOKABLE void toAuthorPage();
    Q_INVOKABLE void showImagePreview();
    Q_INVOKABLE void toReportScene();
    // The page shows another scene (an opener reusing the open page).
    void reloadWithNewArgs(const QVariantMap &arguments);

    // ---- the author's actions
    // The menu button: opens the owner's menu while the user is the author.
    Q_INVOKABLE void showDelet();
    Q_INVOKABLE void toEditScene();
    Q_INVOKABLE void showDeletWarning();
    void deletScene();
    // Asks, then deletes shown storyline `row`; the page changes once the service confirmed it.
    Q_INVOKABLE void deleteItem(int row);
    Q_INVOKABLE void toCreateStoryline();

signals:
    void configChanged();
    void isOwnerChanged();
    void sceneLoadedChanged();
    void authorIDChanged();
    void authorNameChanged();
    void sceneNameChanged();
    void introductionChanged();
    void bgChanged();
    void tagsChanged();
    void latestActiveDateChanged();
    void groupsChanged();
    void selectedIndexChanged();
    void ownerMenuRequested();

public:
    // A scene changed elsewhere (its card saved by the builder): this page shows it anew.
    void performAsyncOperation(const QString &name, const QVariant &data) override;

protected:
    void onInit() override;
    void onClose() override;

private:
    void takeArguments();
    void load();
    void getAuthor(std::function<void()> done);
    void requestStorylines(std::function<void()> done);
    void showList();
    void removeStoryline(const BotData &storyline);
    QString m_sceneID;
    bool m_previewIsSelf = false;
    bool m_isOwner = true;
    bool m_sceneLoaded = false;
    QString m_sceneName;
    QList<BotData> m_storyLines;
    QList<QList<BotData>> m_groups;
    int m_selectedIndex = 0;
    bool m_chipChosen = false; // a partition chip was tapped since the scene was opened
    DiscoveryRows *m_shown = nullptr;
    quint64 m_serial = 0;
    bool m_deleted = false; // the scene was deleted from this page, which is closing
};

RouteBinding sceneDetailBinding();
