/*
 * Exposes an editable list of word pairs to QML, with rows addressed by their position. QML reads
 * the rows as a list of maps and changes them through the invokable methods, because the property
 * has no setter. Positions shift when a row is removed, so an index is good only until then.
 */
#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/replace_model.h"

// The replacement words: loaded from the service, edited here, sent whole on "save".
class CustomRelaceWordController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList replaceModels READ replaceModels NOTIFY replaceModelsChanged)
    Q_PROPERTY(bool isEditing READ isEditing WRITE setIsEditing NOTIFY isEditingChanged)
    Q_PROPERTY(bool loaded READ loaded WRITE setLoaded NOTIFY loadedChanged)
    Q_PROPERTY(int maxCount READ maxCount CONSTANT)
    TN_PROPERTY(bool, isEditing, setIsEditing, false)
    TN_PROPERTY(bool, loaded, setLoaded, false)
public:
    explicit CustomRelaceWordController(QObject *parent = nullptr);
    QVariantList replaceModels() const;
    // Checked when a row is added. A fetched list that is longer is kept whole.
    int maxCount() const { return 50; }
    const QList<ReplaceModel> &pairs() const { return m_pairs; }
    Q_INVOKABLE void addNewReplacemodel();
    Q_INVOKABLE void deletItem(int index);
    Q_INVOKABLE void setKey(int index, const QString &text);
    Q_INVOKABLE void setValue(int index, const QString &text);
    Q_INVOKABLE void commit();
    Q_INVOKABLE void _getAllReplaceData();
signals:
    void replaceModelsChanged();
    void isEditingChanged();
    void loadedChanged();
protected:
    void onReady() override;
private:
    QList<ReplaceModel> m_pairs;
    // True from the moment a save is posted until its answer arrives.
    bool m_sending = false;
};
