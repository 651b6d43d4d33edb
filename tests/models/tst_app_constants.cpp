/*
 * Checks the gender codes, the option lists, the admin list and the storage of chat background
 * pictures. Gender and sort labels are looked up with LanguageConfig::translate, so the slots that
 * compare them fix the interface locale first. The picture test works on real files: it sends
 * BotImageStorage to a temporary folder, saves one picture and reads it back through the lookup.
 * The locale and the folder are set through static calls, so they reach beyond the slot that sets
 * them.
 */
#include <QtTest>

#include "foundation/language.h"
#include "models/app_constants.h"
#include "network/app_config.h"
#include "support/test_support.h"

class TestAppConstants : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void genders()
    {
        // The locale must be set before the first lookup, as `woman` is kept and compared below.
        LanguageConfig::setInterfaceLocale(QStringLiteral("en_US"));
        const QString woman = LanguageConfig::translate("woman");
        QCOMPARE(TNGender::genderStrfromInt(1), LanguageConfig::translate("man"));
        QCOMPARE(TNGender::genderStrfromInt(2), LanguageConfig::translate("none"));
        // 0 is the code of woman itself, while 3 and -1 belong to no gender; they read the same,
        // so the text alone cannot reveal an unknown code.
        for (qint64 code : {0, 3, -1})
            QCOMPARE(TNGender::genderStrfromInt(code), woman);
        QStringList order;
        for (TNGenderType g : TNGender::values())
            order << TNGender::text(g) + "=" + QString::number(TNGender::code(g));
        // One comparison pins the names, the codes and the order of values().
        QCOMPARE(order, QStringList({"TNGenderType.woman=0", "TNGenderType.man=1", "TNGenderType.other=2"}));
    }

    void squareOptionLists()
    {
        LanguageConfig::setInterfaceLocale(QStringLiteral("en_US"));
        QStringList genders;
        for (const QVariant &g : TNAppConfig::genderList())
            genders << g.toMap().value("showname").toString() + "=" + g.toMap().value("code").toString();
        // Code 2 is shown with the text for "none", though its enum text ends in "other".
        QCOMPARE(genders, QStringList({LanguageConfig::translate("woman") + "=0", LanguageConfig::translate("man") + "=1",
                                       LanguageConfig::translate("none") + "=2"}));
        QStringList languages;
        for (const QVariant &l : TNAppConfig::replyLanguageList())
            languages << l.toMap().value("showname").toString() + "=" + l.toMap().value("code").toString();
        QCOMPARE(languages, QStringList({QString::fromUtf8("简体中文=zh"), "English=en", QString::fromUtf8("日本語=jp")}));
        // The bare codes keep the order of the option list, so a position in one fits the other.
        QCOMPARE(TNAppConfig::replyLanguageCodes(), QStringList({"zh", "en", "jp"}));
        QCOMPARE(AppFunctionNames::squareNewst(), LanguageConfig::translate("newest"));
        QCOMPARE(AppFunctionNames::squareRandom(), LanguageConfig::translate("random"));
    }

    void admins()
    {
        QCOMPARE(TNAppKeys::adminIDList(), AppConfig::instance().adminIds());
        QVERIFY(!TNAppKeys::isAdmin(QString()));
        // The configured list may be empty, and first() needs at least one element.
        if (!TNAppKeys::adminIDList().isEmpty())
            QVERIFY(TNAppKeys::isAdmin(TNAppKeys::adminIDList().first()));
    }

    void chatBackgrounds()
    {
        QTemporaryDir root;
        // Neither "docs" nor "bot_images" exists yet, so saving has to create both levels.
        const QString folder = root.filePath("docs/bot_images");
        BotImageStorage::setFolderForTesting(folder);
        QVERIFY(!BotImageStorage::getBotImagePath("bot", "25"));
        QVERIFY(!QDir(folder).exists()); // looking never creates the folder

        const QString picture = root.filePath("pick.jpg");
        QFile f(picture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("JPEGBYTES");
        f.close();
        // Taken before saving, so it is a lower bound for the time in the file name.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const auto saved = BotImageStorage::saveBotImage("25", "bot", picture);
        QVERIFY(saved);
        const QString name = QFileInfo(*saved).fileName();
        QVERIFY(name.startsWith("25_bot_") && name.endsWith(".png"));
        // "25_bot_" is 7 characters and ".png" is 4, so taking 11 off the length leaves the
        // digits: a 24-character name holds a 13-digit millisecond time.
        QVERIFY(name.mid(7, name.size() - 11).toLongLong() >= before);
        QFile copy(*saved);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The bytes are copied unchanged; the ".jpg" source only gets a ".png" name.
        QCOMPARE(copy.readAll(), QByteArray("JPEGBYTES"));

        // The lookup takes the kind first and the ID second, the reverse of saveBotImage.
        QCOMPARE(*BotImageStorage::getBotImagePath("bot", "25"), *saved);
        QVERIFY(!BotImageStorage::getBotImagePath("scene", "25"));
        QVERIFY(!BotImageStorage::getBotImagePath("bot", "5")); // not a prefix match of 25
        // An older picture left behind does not hide the newer one.
        QFile old(QDir(folder).filePath("25_bot_1000.png"));
        // Opening for writing creates the file. It is written after the saved picture, so the
        // choice must rest on the number in the name (1000 is far smaller), not on the file's own
        // time.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        QCOMPARE(*BotImageStorage::getBotImagePath("bot", "25"), *saved);

        // Names that could leave the folder are refused.
        QVERIFY(!BotImageStorage::saveBotImage("../25", "bot", picture));
        QVERIFY(!BotImageStorage::saveBotImage("25", "bot/..", picture));
        QVERIFY(!BotImageStorage::saveBotImage("25", "bot", root.filePath("missing.png")));
        // The folder setting outlives this slot, while `root` deletes its directory on return.
        BotImageStorage::setFolderForTesting(QString());
    }
};

QTEST_MAIN(TestAppConstants)
#include "tst_app_constants.moc"
