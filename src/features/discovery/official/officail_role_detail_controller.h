/*
 * Hands one character's data to QML as read-only properties, grouped by the signal that announces
 * them. The record sits in a single optional, so the inline getters give empty text until it is
 * filled. The experience is held apart from that record as a whole number, and level, threshold
 * and progress are announced together with it through levelChanged. Code that changes a field must
 * emit the signal its properties name, or bound QML goes on showing the old value.
 */
#pragma once

#include <optional>

#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/official_bot_models.h"

// The detail page of one official character: picture, basic information, region, the user's
// level with it, related characters and the biography chapters that the level opens.
class OfficailRoleDetailController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QString botID READ botID CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY infoChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QString name READ name NOTIFY infoChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY infoChanged)
    Q_PROPERTY(QString bg READ bg NOTIFY infoChanged)
    Q_PROPERTY(QString author READ author NOTIFY infoChanged)
    Q_PROPERTY(QString desc READ desc NOTIFY infoChanged)
    Q_PROPERTY(QString age READ age NOTIFY infoChanged)
    Q_PROPERTY(QString height READ height NOTIFY infoChanged)
    Q_PROPERTY(QString weight READ weight NOTIFY infoChanged)
    Q_PROPERTY(QString species READ species NOTIFY infoChanged)
    Q_PROPERTY(QString regionName READ regionName NOTIFY infoChanged)
    Q_PROPERTY(QString regionIcon READ regionIcon NOTIFY infoChanged)
    Q_PROPERTY(double exp READ exp NOTIFY levelChanged)
    Q_PROPERTY(int level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString nextThreshold READ nextThreshold NOTIFY levelChanged)
    Q_PROPERTY(double progress READ progress NOTIFY levelChanged)
    Q_PROPERTY(QVariantList chapters READ chapters NOTIFY chaptersChanged)
    Q_PROPERTY(QVariantList relatedAvatars READ relatedAvatars NOTIFY relatedChanged)
    Q_PROPERTY(double headerFraction READ headerFraction NOTIFY headerFractionChanged)
public:
    explicit OfficailRoleDetailController(QObject *parent = nullptr);

    // Declared CONSTANT, so a QML binding is not told of a later change: the id has to be set
    // before the page binds to it.
    QString botID() const { return m_botID; }
    // Follows from the record alone. It is independent of failed, and the types do not stop both
    // from being true at once.
    bool loaded() const { return m_info.has_value(); }
    bool failed() const { return m_failed; }
    QString name() const;
    // The test before the arrow is needed, because reading through an empty optional is undefined
    // and QML may evaluate the binding before there is a record.
    QString avatar() const { return m_info ? m_info->avator : QString(); }
    QString bg() const { return m_info ? m_info->bg : QString(); }
    QString author() const { return m_info ? m_info->author : QString(); }
    QString desc() const;
    QString age() const;
    QString height() const;
    QString weight() const;
    QString species() const;
    QString regionName() const { return m_regionName; }
    QString regionIcon() const;
    // Widened to double, the number type of QML; whole values stay exact up to 2 to the power of
    // 53.
    double exp() const { return double(m_exp); }
    int level() const;
    QString nextThreshold() const;
    double progress() const;
    QVariantList chapters() const;
    QVariantList relatedAvatars() const;
    double headerFraction() const { return m_headerFraction; }
    // Gives a reference to the member, not a copy: it must not outlive the controller, and it may
    // be empty.
    const std::optional<CharacterInfo> &characterInfo() const { return m_info; }

    Q_INVOKABLE void getProfile();
    // The page scrolled to `offset` logical pixels: the header's collapse follows.
    Q_INVOKABLE void scrolled(double offset);
    Q_INVOKABLE void toChat();
    Q_INVOKABLE bool hasChatWindowOpened() const;
    Q_INVOKABLE void toRoleRegionPage();
    Q_INVOKABLE void toRelations();
    // A tap on chapter `row`: an open chapter leads to its biography page.
    Q_INVOKABLE void openChapter(int row);

signals:
    void infoChanged();
    void failedChanged();
    void levelChanged();
    void chaptersChanged();
    void relatedChanged();
    void headerFractionChanged();

protected:
    void onInit() override;

private:
    void takeExperience();
    QString language() const;
    QString m_botID;
    std::optional<CharacterInfo> m_info;
    QString m_regionName;
    qint64 m_exp = 0;
    bool m_failed = false;
    double m_headerFraction = 0;
};

RouteBinding officailRoleDetailBinding();
