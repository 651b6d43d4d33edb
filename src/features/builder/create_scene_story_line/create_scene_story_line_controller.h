#pragma once

#include <QByteArray>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "features/builder/common/builder_records.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "framework/route.h"
#include "services/link/tn_command.h"
#include "services/link/ui_port.h"

// The scene storyline editor, shared by its two pages: the basics ("/create-scene-story-line")
// and the five detail texts with the commit ("/create_scene_sl_fill-info"). Both pages work on
// one storyline and one draft row. A new storyline goes on to its roles page.
class CreateSceneStoryLineController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isEditMode READ isEditMode CONSTANT)
    Q_PROPERTY(bool formReady READ formReady NOTIFY formReadyChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString intro READ intro WRITE setIntro NOTIFY introChanged)
    Q_PROPERTY(QString order READ order WRITE setOrder NOTIFY orderChanged)
    Q_PROPERTY(QString partition READ partition WRITE setPartition NOTIFY partitionChanged)
    Q_PROPERTY(QString bgImageUrl READ bgImageUrl NOTIFY bgImageUrlChanged)
    Q_PROPERTY(bool isPickedBgImage READ isPickedBgImage NOTIFY pickedBgImageChanged)
    Q_PROPERTY(QUrl pickedBgImageShown READ pickedBgImageShown NOTIFY pickedBgImageChanged)
    Q_PROPERTY(int showInfoCount READ showInfoCount NOTIFY showInfoCountChanged)
    Q_PROPERTY(int rowCount READ rowCount CONSTANT)
    Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY detailRowsChanged)
    Q_PROPERTY(int nameLimit READ nameLimit CONSTANT)
    Q_PROPERTY(int introLimit READ introLimit CONSTANT)
    TN_PROPERTY(QString, name, setName, {})
    TN_PROPERTY(QString, intro, setIntro, {})
    TN_PROPERTY(QString, partition, setPartition, {})
    TN_PROPERTY(QString, bgImageUrl, setBgImageUrl, {})
    TN_PROPERTY(int, showInfoCount, setShowInfoCount, 3)
public:
    static constexpr int nameBytes = 300;
    static constexpr int introBytes = 6000;
    static constexpr int orderChars = 30;

    explicit CreateSceneStoryLineController(QObject *parent = nullptr);

    bool isEditMode() const { return m_config.type == CreateStoryLineType::edit; }
    bool formReady() const { return !isEditMode() || m_loaded; }
    QString order() const { return m_order; }
    // Keeps the digits only, at most 30 of them.
    void setOrder(const QString &text);
    bool isPickedBgImage() const { return m_isPickedBgImage; }
    QUrl pickedBgImageShown() const { return m_pickedBgShown; }
    int rowCount() const;
    int nameLimit() const { return nameBytes; }
    int introLimit() const { return introBytes; }
    QVariantList detailRows() const;

    const CreateSceneStoryLineConfig &config() const { return m_config; }
    const CreateSceneSLData &storyLineData() const { return m_data; }

    // ---- first page
    void resetValues();
    Q_INVOKABLE void selectBgImage();
    void setPickedBgImage(const std::optional<QByteArray> &bytes);
    Q_INVOKABLE void toStoryLineSubregion();
    Q_INVOKABLE void nextStepClicked();
    // Both pages save the same draft row.
    Q_INVOKABLE void saveToDraftbox();

    // ---- details page
    Q_INVOKABLE void openOrClose();
    Q_INVOKABLE void toEditContent(const QString &key);
    void setDetailValue(const QString &key, const QString &value);
    Q_INVOKABLE void commit();

    // The details page's binding: it shows the editor that the first page opened below it, or,
    // opened by name with nothing below, an editor of its own on the storyline it was handed.
    static RouteBinding detailsBinding();
    static constexpr int kSettleMs = 200;

signals:
    void formReadyChanged();
    void nameChanged();
    void introChanged();
    void orderChanged();
    void partitionChanged();
    void bgImageUrlChanged();
    void pickedBgImageChanged();
    void showInfoCountChanged();
    void detailRowsChanged();

protected:
    void onInit() override;

private:
    void getStoryLineDetailModel();
    void formIntoData();
    void send(TNCommand command);
    void settleCommit(const UiPort::Closer &close, const QString &newId);

    CreateSceneStoryLineConfig m_config;
    CreateSceneSLData m_data;
    // The role IDs of a published storyline (edit mode): its roles go with the commit.
    QVariantList m_roleIds;
    QString m_order;
    bool m_isPickedBgImage = false;
    std::optional<QByteArray> m_pickedBgImage;
    QUrl m_pickedBgShown;
    bool m_loaded = false;
    QString m_loadError;
    bool m_committing = false;
};
