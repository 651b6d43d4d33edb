#pragma once

#include "features/discovery/common/discovery_rows.h"
#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The official characters tab of the root page: two lists (official and collaborative) over the
// one cache of official characters, in the service's order or by popularity.
class OfficialProfileController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its binding")
    Q_PROPERTY(QStringList tabKeys READ tabKeys CONSTANT)
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(bool byPopularity READ byPopularity NOTIFY byPopularityChanged)
    Q_PROPERTY(DiscoveryRows *officialRows READ officialRows CONSTANT)
    Q_PROPERTY(DiscoveryRows *collaborativeRows READ collaborativeRows CONSTANT)
    TN_PROPERTY(int, tabIndex, setTabIndex, 0)
public:
    explicit OfficialProfileController(QObject *parent = nullptr);

    QStringList tabKeys() const { return {QStringLiteral("official_role"), QStringLiteral("collaborative_role")}; }
    bool byPopularity() const;
    DiscoveryRows *officialRows() const { return m_official; }
    DiscoveryRows *collaborativeRows() const { return m_collaborative; }

    // Switches between the service's order and popularity, and keeps the choice.
    Q_INVOKABLE void toggleSort();
    // Reloads the cache of official characters and the user's experience with them (a list that
    // comes into view, a pull down); neither is waited for.
    Q_INVOKABLE void reload();
    // The detail page of a card's character.
    Q_INVOKABLE void openCharacter(const QString &botID);

signals:
    void tabIndexChanged();
    void byPopularityChanged();

protected:
    void onInit() override;

private:
    void rebuild();
    DiscoveryRows *m_official = nullptr;
    DiscoveryRows *m_collaborative = nullptr;
};

RouteBinding officialProfileBinding();
