#include "support/road_window.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include "features/account/quick_login/quick_login_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"
#include "support/road_setup.h"
#include "support/visible_texts.h"

#include <QQmlApplicationEngine>

QList<QQuickItem *> RoadWindow::all() const
{
    QList<QQuickItem *> found;
    if (!m_window)
        return found;
    QList<QQuickItem *> queue{m_window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem *next = queue.takeFirst();
        found.append(next);
        queue.append(next->childItems());
    }
    return found;
}

QList<QQuickItem *> RoadWindow::items(const QString &name, QQuickItem *root) const
{
    QList<QQuickItem *> found;
    if (!root && !m_window)
        return found;
    QList<QQuickItem *> queue{root ? root : m_window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem *next = queue.takeFirst();
        if (next->objectName() == name && next->isVisible() && next->opacity() > 0)
            found.append(next);
        queue.append(next->childItems());
    }
    return found;
}

QQuickItem *RoadWindow::item(const QString &name, QQuickItem *root) const
{
    const QList<QQuickItem *> found = items(name, root);
    return found.isEmpty() ? nullptr : found.last();
}

QString RoadWindow::text(const QString &name) const
{
    QQuickItem *i = item(name);
    return i ? i->property("text").toString() : QString();
}

bool RoadWindow::shown(const QString &name) const
{
    QQuickItem *i = item(name);
    return i && i->width() > 0 && i->height() > 0;
}

QStringList RoadWindow::texts(QQuickItem *root) const
{
    QStringList out;
    QList<QQuickItem *> queue{root};
    while (!queue.isEmpty()) {
        QQuickItem *next = queue.takeFirst();
        const QVariant text = next->property("text");
        if (text.isValid() && next->isVisible())
            out << text.toString();
        queue.append(next->childItems());
    }
    return out;
}

bool RoadWindow::painted(QQuickItem *target) const
{
    if (!target || !m_window || !target->isVisible() || target->width() <= 0 || target->height() <= 0)
        return false;
    settle();
    const QImage shot = m_window->grabWindow();
    const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    const QRect pixels = QRectF(box.x() * shot.devicePixelRatio(), box.y() * shot.devicePixelRatio(),
                                box.width() * shot.devicePixelRatio(), box.height() * shot.devicePixelRatio())
                             .toAlignedRect();
    if (!shot.rect().contains(pixels))
        return false;
    // The commonest colour in the box is what lies behind the item; its marks differ from it.
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb behind = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            behind = it.key();
            most = it.value();
        }
    int marks = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QRgb c = it.key();
        if (qAbs(qRed(c) - qRed(behind)) + qAbs(qGreen(c) - qGreen(behind)) + qAbs(qBlue(c) - qBlue(behind)) > 96)
            marks += it.value();
    }
    return marks >= 12;
}

bool RoadWindow::stackBusy() const
{
    for (QQuickItem *i : all())
        if (i->inherits("QQuickStackView") && i->property("busy").toBool())
            return true;
    return false;
}

QQuickItem *RoadWindow::menuEntry(const QString &label) const
{
    for (QQuickItem *i : all())
        if (i->parentItem() && i->parentItem()->inherits("QQuickMenuItem") && i->property("text").toString() == label
            && i->isVisible())
            return i->parentItem();
    return nullptr;
}

namespace {
// Where an item stands and, for a list or any other flickable, where its content stands: a list
// gliding after the wheel keeps its own place while its content moves.
QList<qreal> standing(const QQuickItem *target)
{
    const QPointF at = target->mapToScene(QPointF(0, 0));
    return {at.x(), at.y(), target->property("contentX").toReal(), target->property("contentY").toReal()};
}

// A flickable still on its way (dragged, flicked or gliding).
bool isMoving(const QQuickItem *target)
{
    return target->property("moving").toBool();
}
} // namespace

void RoadWindow::settle() const
{
    if (!m_window)
        return;
    QSignalSpy drawn(m_window.data(), &QQuickWindow::frameSwapped);
    m_window->update();
    drawn.wait(2000);
}

void RoadWindow::waitStill(const QString &name) const
{
    QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
    QList<qreal> last;
    for (int i = 0; i < 60; ++i) {
        QQuickItem *target = item(name);
        const QList<qreal> now = target ? standing(target) : QList<qreal>();
        if (target && now == last && !isMoving(target) && target->width() > 0)
            return;
        last = now;
        QTest::qWait(50);
    }
}

QPoint RoadWindow::centreOf(QQuickItem *target, const QRectF &area)
{
    const QRectF box = area.isEmpty() ? QRectF(0, 0, target->width(), target->height()) : area;
    return target->mapToScene(box.center()).toPoint();
}

void RoadWindow::tap(QQuickItem *target, const QRectF &area) const
{
    QPointer<QQuickItem> guard(target);
    QVERIFY(guard);
    settle();
    // A list still gliding after the wheel takes a press as "stop", not as a tap on what is under
    // it: wait until the item stays where it is.
    QList<qreal> last = guard ? standing(guard) : QList<qreal>();
    for (int i = 0; i < 100 && guard; ++i) {
        QTest::qWait(30);
        if (!guard)
            break;
        const QList<qreal> now = standing(guard);
        if (now == last && !isMoving(guard))
            break;
        last = now;
    }
    QVERIFY2(guard, "the item went away before it was tapped");
    // With TALVENOR_ROAD_SHOTS set, the window before each tap goes to that folder, numbered in
    // the run's order and named by the test and the item about to be tapped.
    const QString shots = qEnvironmentVariable("TALVENOR_ROAD_SHOTS");
    if (!shots.isEmpty()) {
        static int count = 0;
        m_window->grabWindow().save(QStringLiteral("%1/%2-%3-%4-%5.png")
                                        .arg(shots, QCoreApplication::applicationName())
                                        .arg(++count, 3, 10, QLatin1Char('0'))
                                        .arg(QString::fromLatin1(QTest::currentTestFunction()), target->objectName()));
    }
    // What the page shows before the tap reads in the user's language.
    const QString texts = VisibleTexts::faults(m_window, QStringLiteral("before tapping ") + target->objectName());
    QVERIFY2(texts.isEmpty(), qPrintable(texts));
    const QPoint centre = centreOf(target, area);
    QVERIFY2(QRect(QPoint(0, 0), m_window->size()).contains(centre), qPrintable(target->objectName() + " lies outside the window"));
    QTest::mouseMove(m_window, centre);
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    // A hand on a mouse is never quite still: the pointer drifts a pixel or two while the button
    // is down, well inside the distance that starts a drag.
    QTest::mouseMove(m_window, centre + QPoint(1, 1), 30);
    QTest::mouseMove(m_window, centre + QPoint(2, 0), 30);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centre + QPoint(2, 0), 20);
}

void RoadWindow::rightClick(QQuickItem *target, const QRectF &area) const
{
    QVERIFY(target);
    settle();
    const QPoint centre = centreOf(target, area);
    QTest::mouseMove(m_window, centre);
    QTest::mousePress(m_window, Qt::RightButton, Qt::NoModifier, centre);
    QTest::mouseRelease(m_window, Qt::RightButton, Qt::NoModifier, centre, 80);
}

void RoadWindow::longPress(QQuickItem *target, const QRectF &area) const
{
    QVERIFY(target);
    settle();
    const QPoint centre = centreOf(target, area);
    QTest::mouseMove(m_window, centre);
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 300);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centre);
}

void RoadWindow::swipeLeft(QQuickItem *target, qreal distance) const
{
    QVERIFY(target);
    settle();
    const QPointF start = target->mapToScene(QPointF(target->width() * 0.8, target->height() / 2));
    QTest::mouseMove(m_window, start.toPoint());
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = (start - QPointF(distance * i / steps, 0)).toPoint();
        QTest::mouseMove(m_window, p, 16);
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, (start - QPointF(distance, 0)).toPoint(), 16);
}

void RoadWindow::tapNamed(const QString &name) const
{
    // Pages take no input while they slide in or out.
    QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(item(name), qPrintable(name + " is not shown"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
    tap(item(name));
}

void RoadWindow::typeInto(const QString &name, const QString &value) const
{
    tapNamed(name);
    // A click focuses a field in a real session; the offscreen platform may leave the focus with
    // the window, so the field is focused as the click would.
    QQuickItem *field = item(name);
    QVERIFY(field);
    if (!field->hasActiveFocus())
        field->forceActiveFocus(Qt::MouseFocusReason);
    typeText(value);
}

void RoadWindow::typeText(const QString &value) const
{
    for (const QChar c : value)
        QTest::keyClick(m_window, c.toLatin1());
}

void RoadWindow::key(int key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(m_window, Qt::Key(key), modifiers);
}

void RoadWindow::escape() const
{
    QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
    QTest::keyClick(m_window, Qt::Key_Escape);
}

void RoadWindow::wheel(QQuickItem *over, int steps) const
{
    QVERIFY(over);
    const QPointF pos = over->mapToScene(QPointF(over->width() / 2, over->height() / 2));
    // One notch at a time, a moment apart and with rising timestamps, as a wheel sends them (a
    // view reads its scroll speed from the timestamps).
    for (int i = 0; i < qAbs(steps); ++i) {
        QWheelEvent event(pos, m_window->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, steps < 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        m_wheelTime += 40;
        event.setTimestamp(m_wheelTime);
        QGuiApplication::sendEvent(m_window, &event);
        QTest::qWait(40);
    }
}

void RoadWindow::wheelUntilShown(const QString &over, const QString &target) const
{
    for (int i = 0; i < 30; ++i) {
        if (QQuickItem *t = item(target)) {
            const QPointF top = t->mapToScene(QPointF(0, 0));
            if (top.y() >= 0 && top.y() + t->height() <= m_window->height() - 20)
                return;
        }
        QQuickItem *area = item(over);
        QVERIFY2(area, qPrintable(over + " is not shown"));
        wheel(area, -1);
        QTest::qWait(50);
    }
    QFAIL(qPrintable(target + " never came into view"));
}

void RoadWindow::openClientWindow(QObject *owner)
{
    auto *engine = new QQmlApplicationEngine(owner);
    QQuickWindow *window = RoadSetup::startClientWindow(*engine);
    QVERIFY(window);
    attach(window);
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void RoadWindow::signInThroughTheWindow(const QString &email, const QString &password)
{
    QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/quick-login"), 20000);
    typeInto(QStringLiteral("emailField"), email);
    typeInto(QStringLiteral("passwordField"), password);
    auto *login = Registry::instance().find<QuickLoginController>();
    QVERIFY(login);
    if (!login->isAgreePolicy())
        login->toggleAgreePolicy();
    key(Qt::Key_Return);
    QTRY_VERIFY2_WITH_TIMEOUT(Userservice::instance()->isLogin(), qPrintable(TNToast::instance()->lastText()), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"}, 20000);
    // The welcome notice of the account pops up once the notices load: the back key closes it.
    if (QTest::qWaitFor([] { return TNDialog::instance()->isShowing(); }, 8000)) {
        escape();
        QTRY_VERIFY(!TNDialog::instance()->isShowing());
    }
}
