#include <QtTest>

#include "features/aichat/common/aichat_message_list.h"
#include "support/test_support.h"
#include "ui/tn_markdown.h"

namespace {
AiChatRecord reply(const QString &id, const QString &content)
{
    AiChatRecord r;
    r.msgID = id;
    r.content = content;
    r.sender = QStringLiteral("bot");
    r.isAIMessage = true;
    return r;
}

QString fresh(const QString &content)
{
    return TNMarkdown::toHtml(TNMarkdown::keepLineBreaks(TNMarkdown::repairAiText(content)), {});
}

QString html(const AiChatMessageList &list, int row)
{
    return list.data(list.index(row), AiChatMessageList::HtmlRole).toString();
}
}

// The rendered rich text kept beside each message always belongs to that message's text.
class TestAiChatMessageList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void renderedTextFollowsItsMessage()
    {
        AiChatMessageList list;
        list.setContext(QStringLiteral("bot"), QStringLiteral("me"));
        list.prepend(reply("a", "**one**"));
        list.prepend(reply("b", "*two*"));
        QCOMPARE(html(list, 0), fresh("*two*"));
        QCOMPARE(html(list, 1), fresh("**one**"));

        // Rows added above and removed between rendered ones keep their own text.
        list.prepend(reply("c", "`three`"));
        QCOMPARE(html(list, 2), fresh("**one**"));
        list.removeAt(1);
        QCOMPARE(html(list, 0), fresh("`three`"));
        QCOMPARE(html(list, 1), fresh("**one**"));

        // An edited text renders again; an unchanged one keeps what it had.
        list.replaceAt(1, reply("a", "# edited"));
        QCOMPARE(html(list, 1), fresh("# edited"));
        QVERIFY(html(list, 1) != fresh("**one**"));

        // The user's own text has no rich text.
        AiChatRecord mine = reply("d", "**mine**");
        mine.sender = QStringLiteral("me");
        mine.isAIMessage = false;
        list.prepend(mine);
        QCOMPARE(html(list, 0), QString());

        list.clear();
        list.prepend(reply("e", "_five_"));
        QCOMPARE(html(list, 0), fresh("_five_"));
        QCOMPARE(list.removeAll(QStringLiteral("e")), 1);
        QCOMPARE(list.count(), 0);
    }
};

QTEST_MAIN(TestAiChatMessageList)
#include "tst_aichat_message_list.moc"
