#pragma once

#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"

// One biography chapter of an official character, which can become the storyline of the user's
// chat with it.
class OfficialProfileBiographyController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QString name READ name NOTIFY textsChanged)
    Q_PROPERTY(QString desc READ desc NOTIFY textsChanged)
public:
    explicit OfficialProfileBiographyController(QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString desc() const { return m_desc; }
    QString index() const { return m_index; }
    QString botID() const { return m_botID; }

    // Makes the chapter the chat's storyline, then opens the chat with the character.
    Q_INVOKABLE void ontapToChat();

signals:
    void textsChanged();

protected:
    void onInit() override;

private:
    QString m_name;
    QString m_desc;
    QString m_index;
    QString m_botID;
};

RouteBinding officialProfileBiographyBinding();
