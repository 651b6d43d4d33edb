#pragma once

#include <QString>
#include <QtGlobal>

// One message as the AI chat page shows it: a history entry, the echo of the user's text, a
// character or scene reply, or a message of a person in a plain conversation.
struct AiChatRecord {
    QString msgID;
    QString content;
    QString avatar;
    QString nickName;
    QString sender;
    QString userID;
    QString mediaUrl;
    qint64 time = 0; // seconds since 1970
    bool hasTime = true;
    int status = 0;
    int itemType = 0;
    bool openText = false;
    bool isAIMessage = false;
    QString chatType;
    QString botID;
    QString typeDetail;
    bool hasAlternative = false;
    bool regenerating = false;
    QString msgType = QStringLiteral("text");
    // The user's own message whose send failed: it stays in the list and can be sent again.
    bool sendFailed = false;
};
