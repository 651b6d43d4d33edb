#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The ten experience levels of users and official characters.
namespace TnExp {
// Experience needed for each next level; the last is the target of progress at level 10.
const QList<qint64> &expThresholds();
// 1 to 10.
int getLevel(qint64 exp);
// The first threshold above `exp`, or -1 when there is none.
qint64 getNextLevelThreshold(qint64 exp);
QString getNextLevelThresholdString(qint64 exp);
// Experience still missing to the next threshold, or "--".
QString getNextLevelExp(qint64 exp);
// Progress towards the next threshold, always within 0 to 1.
double getProgress(qint64 exp);
// Save slots of the level of `exp`.
QString getMaxArchive(qint64 exp);
}

// TnExp for QML views.
class TnExpQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TnExp)
    QML_SINGLETON
public:
    static TnExpQml *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE int level(double exp) const { return TnExp::getLevel(qint64(exp)); }
    Q_INVOKABLE double progress(double exp) const { return TnExp::getProgress(qint64(exp)); }
    Q_INVOKABLE QString nextLevelThreshold(double exp) const { return TnExp::getNextLevelThresholdString(qint64(exp)); }
    Q_INVOKABLE QString nextLevelExp(double exp) const { return TnExp::getNextLevelExp(qint64(exp)); }
    Q_INVOKABLE QString maxArchive(double exp) const { return TnExp::getMaxArchive(qint64(exp)); }

private:
    explicit TnExpQml(QObject *parent = nullptr) : QObject(parent) {}
};
