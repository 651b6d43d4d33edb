import QtQuick
import Talvenor.ChatKit

// One message of a chat with people: a separator, a revoked or group notice, the service
// account's tip, or the avatar with the bubble: text (folded when long), Markdown, reply with its
// quote, picture or video, with the name header in group and topic chats. A long press or a
// right click on the bubble opens the menu; a failed message offers to send it again. The one
// message cell (TNBaseChatHistoryItemCell) of the chat with a person, the group chat and the
// community topic chat, through ChatHistoryList.
//
// A list shows many of them, so a row is made of what it shows and nothing else: the row item
// (ChatRowItem) takes the row's values as one ChatRow, works its geometry out, draws the avatar,
// the bubble and the time line's band, takes their presses and sets out the text of a plain
// message or of a notice, the one text every row is given. Everything else (the kind's own piece,
// the parts only some messages have) it makes from ChatRowPieces when the row is made.
ChatRowItem {
    body: Text {
        textFormat: Text.PlainText
    }
}
