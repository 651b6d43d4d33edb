#pragma once

#include <optional>

#include "features/discovery/common/discovery_pager.h"
#include "features/discovery/common/discovery_rules.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The search page: roles or scenes by name or ID (mode 1) or by up to five tags (mode 2), with
// the stored filter of the square's tab and a kept history.
class SearchPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QString superTag READ superTag NOTIFY superTagChanged)
    Q_PROPERTY(bool isRoles READ isRoles NOTIFY superTagChanged)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
    Q_PROPERTY(DiscoveryPager *results READ results CONSTANT)
    TN_PROPERTY(int, mode, setMode, 1)
public:
    explicit SearchPageController(QObject *parent = nullptr);

    QString superTag() const { return m_superTag; }
    bool isRoles() const { return m_superTag == Discovery::rolesTab; }
    QString text() const { return m_text; }
    void setText(const QString &text);
    QVariantList history() const { return m_history; }
    DiscoveryPager *results() const { return m_results; }

    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onLoadMore();
    Q_INVOKABLE void historyItemClick(int index);
    Q_INVOKABLE void historyLongTaped(int index);
    Q_INVOKABLE void deletHistryItem(int index);
    // Asks before it empties the history.
    Q_INVOKABLE void clearHistory();
    Q_INVOKABLE void openItem(const QVariantMap &row);
    // Shows the new arguments in the open page: their kind, its stored filter and keywords.
    void reloadWithNewArgs(const QVariantMap &arguments);

signals:
    void superTagChanged();
    void modeChanged();
    void textChanged();
    void historyChanged();

protected:
    void onInit() override;

private:
    void takeArguments();
    void setHistory(const QVariantList &history);
    QString m_superTag = Discovery::rolesTab;
    QString m_text;
    QVariantList m_history;
    std::optional<Discovery::SquareFilter> m_storedFilter;
    DiscoveryPager *m_results = nullptr;
};

inline const QString searchHistoryKey = QStringLiteral("searchHistoryKey");
