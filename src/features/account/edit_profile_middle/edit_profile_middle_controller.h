#pragma once

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"

// The step between the own profile page and the editor: the card background and the way on to
// the personal information.
class EditProfileMiddlePageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    explicit EditProfileMiddlePageController(QObject *parent = nullptr);

    Q_INVOKABLE void selectProfileBgImage();
    Q_INVOKABLE void imagePicked(const QUrl &fileUrl);
    // Saves cropped bytes as the card background.
    void saveBackground(const QByteArray &bytes);
    Q_INVOKABLE void editPersonalInformation();

signals:

private:
    void send(const QString &background, const QString &avatar);
    bool m_saving = false;
};
