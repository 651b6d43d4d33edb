#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "models/chat_records.h"

// One transcript: copy it whole or save it as a text file.
class ChatHistoryExportPreviewController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString content READ content CONSTANT)
public:
    explicit ChatHistoryExportPreviewController(QObject *parent = nullptr);
    QString content() const { return m_model.content; }
    Q_INVOKABLE void copyAll();
    // Saves the transcript as a ".txt" file where the user chooses in the save-file dialog, which
    // suggests its file name; a cancelled dialog does nothing.
    Q_INVOKABLE void exportFile();
    // Writes the transcript to `path` as UTF-8, replacing any file there; false (and a toast) when
    // it could not be written.
    bool writeTo(const QString &path);
protected:
    void onInit() override;
private:
    ChatHistoryExportModel m_model;
};
