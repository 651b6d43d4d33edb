#pragma once

#include <QByteArray>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "features/builder/common/builder_records.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/replace_model.h"
#include "services/link/tn_command.h"

// The role storyline editor, shared by its three pages: the basics ("/create-story-line"), the
// character's profile as 25 detail fields or one free text ("/fill-detail-info") and the world
// book with the commit ("/create-story-line-aibook").
class CreateStoryLineController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isEditMode READ isEditMode CONSTANT)
    Q_PROPERTY(bool isShowSkip READ isShowSkip CONSTANT)
    Q_PROPERTY(bool formReady READ formReady NOTIFY formReadyChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString intro READ intro WRITE setIntro NOTIFY introChanged)
    Q_PROPERTY(QString order READ order WRITE setOrder NOTIFY orderChanged)
    Q_PROPERTY(QString partition READ partition WRITE setPartition NOTIFY partitionChanged)
    Q_PROPERTY(int gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QString bgImageUrl READ bgImageUrl NOTIFY bgImageUrlChanged)
    Q_PROPERTY(bool isPickedBgImage READ isPickedBgImage NOTIFY pickedBgImageChanged)
    Q_PROPERTY(QUrl pickedBgImageShown READ pickedBgImageShown NOTIFY pickedBgImageChanged)
    Q_PROPERTY(bool isHighModel READ isHighModel NOTIFY isHighModelChanged)
    Q_PROPERTY(QString highModelText READ highModelText NOTIFY highModelTextChanged)
    Q_PROPERTY(int showInfoCount READ showInfoCount NOTIFY showInfoCountChanged)
    Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY detailRowsChanged)
    Q_PROPERTY(QVariantList freeRows READ freeRows NOTIFY detailRowsChanged)
    Q_PROPERTY(QVariantList freeTailRows READ freeTailRows NOTIFY detailRowsChanged)
    Q_PROPERTY(int totalBytes READ totalBytes NOTIFY totalBytesChanged)
    Q_PROPERTY(int byteLimit READ byteLimit CONSTANT)
    Q_PROPERTY(QVariantList aiBooks READ aiBookRows NOTIFY aiBooksChanged)
    Q_PROPERTY(bool isAibookEditing READ isAibookEditing CONSTANT)
    TN_PROPERTY(QString, name, setName, {})
    TN_PROPERTY(QString, intro, setIntro, {})
    TN_PROPERTY(QString, partition, setPartition, {})
    TN_PROPERTY(int, gender, setGender, 2)
    TN_PROPERTY(QString, bgImageUrl, setBgImageUrl, {})
    TN_PROPERTY(bool, isHighModel, setIsHighModel, false)
    TN_PROPERTY(QString, highModelText, setHighModelText, {})
    TN_PROPERTY(int, showInfoCount, setShowInfoCount, 8)
    TN_PROPERTY(int, totalBytes, setTotalBytes, 0)
public:
    static constexpr int nameBytes = 300;
    static constexpr int introBytes = 6000;
    static constexpr int orderChars = 30;

    explicit CreateStoryLineController(QObject *parent = nullptr);

    bool isEditMode() const { return m_config.type == CreateStoryLineType::edit; }
    bool isShowSkip() const { return m_config.isShowSkip; }
    bool formReady() const { return !isEditMode() || m_loaded; }
    QString order() const { return m_order; }
    // Keeps the digits only, at most 30 of them.
    void setOrder(const QString &text);
    bool isPickedBgImage() const { return m_isPickedBgImage; }
    QUrl pickedBgImageShown() const { return m_pickedBgShown; }
    int byteLimit() const;
    bool isAibookEditing() const { return true; }

    const CreateStoryLineConfig &config() const { return m_config; }
    const CreateStoryLineData &storyLineData() const { return m_data; }
    const TNJson &detailInfoMap() const { return m_detailInfoMap; }
    const QList<ReplaceModel> &aiBooks() const { return m_aiBooks; }

    // The listed table rows (or the free-text mode's rows) with their values, translated now.
    QVariantList detailRows() const;
    QVariantList freeRows() const;
    // The prologue and reply format rows of the free-text mode.
    QVariantList freeTailRows() const { return freeRows().mid(1); }
    QVariantList aiBookRows() const;

    // ---- first page
    void resetValues();
    Q_INVOKABLE void nextStepClicked();
    Q_INVOKABLE void saveToDraftbox();
    Q_INVOKABLE void skipCreateStoryLine();
    Q_INVOKABLE void selectBgImage();
    void setPickedBgImage(const std::optional<QByteArray> &bytes);
    Q_INVOKABLE void toStoryLineSubregion();
    Q_INVOKABLE void clearSlSectionTip();

    // ---- detail page
    // Recomputes the AI-info byte total; true when it is over the limit.
    bool checkTotalBytesOverLimit();
    Q_INVOKABLE void toEditContent(const QString &key);
    Q_INVOKABLE void toEditHighModelContent();
    // A confirmed text for a row, or for the free text.
    void setDetailValue(const QString &key, const QString &value);
    void setFreeText(const QString &text);
    Q_INVOKABLE void openOrClose();
    Q_INVOKABLE void switchMode();
    Q_INVOKABLE void stepTwocommit();

    // ---- world book
    Q_INVOKABLE void addNewAiBookItem();
    Q_INVOKABLE void toEditAibookItem(int index);
    void setAiBookItem(int index, const QString &key, const QString &value);
    Q_INVOKABLE void deletItem(int index);
    Q_INVOKABLE void clearAiBooks();
    Q_INVOKABLE void showClearWarning();
    // Moves an entry; `to` counts positions before the move, as a drop target does.
    Q_INVOKABLE void moveAiBook(int from, int to);
    // Opens the role picker; a storyline record it hands back has its world book imported.
    Q_INVOKABLE void toSelectedStroyLine();
    void importAibookFromRole(const StorylineDetailInfoModel &record);
    Q_INVOKABLE void stepThreecommit();

    // The pages pushed over the first one.
    static QString detailPageUrl();
    static QString aibookPageUrl();

signals:
    void formReadyChanged();
    void nameChanged();
    void introChanged();
    void orderChanged();
    void partitionChanged();
    void genderChanged();
    void bgImageUrlChanged();
    void pickedBgImageChanged();
    void isHighModelChanged();
    void highModelTextChanged();
    void showInfoCountChanged();
    void detailRowsChanged();
    void totalBytesChanged();
    void aiBooksChanged();

protected:
    void onInit() override;

private:
    void getStoryLineDetailModel();
    void formIntoData();
    void sendCommit(TNCommand command);
    void committed(const QString &storyLineId);
    QString returnRoute() const;

    CreateStoryLineConfig m_config;
    CreateStoryLineData m_data;
    TNJson m_detailInfoMap = TNJson::object();
    QList<ReplaceModel> m_aiBooks;
    QString m_order;
    bool m_isPickedBgImage = false;
    std::optional<QByteArray> m_pickedBgImage;
    QUrl m_pickedBgShown;
    bool m_loaded = false;
    QString m_loadError;
    bool m_committing = false;
};
