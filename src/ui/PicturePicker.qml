pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Qt.labs.folderlistmodel
import Talvenor

// The program's own file picker, used where the desktop offers no dialog of its own: it fills
// the window whatever its width, lists the folder's sub-folders and the files of the asked kind
// (name and date), with a path bar to go up and Open / Cancel. A highlighted file can be opened
// at once; a double click or Enter opens it too. accepted(url) or rejected() when it closes.
Popup {
    id: picker
    objectName: "picturePicker"
    property url folder
    property var nameFilters: []
    property string title
    signal accepted(url file)
    signal rejected()
    property bool answered: false
    readonly property var theme: ThemManger.theme
    readonly property bool fileChosen: list.currentIndex >= 0 && !files.isFolder(list.currentIndex)

    parent: Overlay.overlay
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    function openIn(folder, filters, title) {
        picker.answered = false
        picker.nameFilters = filters
        picker.title = title
        picker.folder = folder
        list.currentIndex = -1
        picker.open()
    }
    function accept() {
        if (!picker.fileChosen)
            return
        picker.answered = true
        const file = files.get(list.currentIndex, "fileUrl")
        picker.close()
        picker.accepted(file)
    }
    function openEntry(index) {
        if (files.isFolder(index)) {
            picker.folder = files.get(index, "fileUrl")
            list.currentIndex = -1
        } else {
            list.currentIndex = index
            picker.accept()
        }
    }
    onClosed: {
        if (!picker.answered)
            picker.rejected()
    }

    background: Rectangle { color: picker.theme.backgroundColor }

    FolderListModel {
        id: files
        folder: picker.folder
        nameFilters: picker.nameFilters
        showDirsFirst: true
        showDotAndDotDot: false
        showHidden: false
        sortField: FolderListModel.Name
        caseSensitive: false
    }

    // The content is laid out by ids, so it is made at once rather than deferred.
    contentItem: Item { // qmllint disable deferred-property-id
        Keys.onReturnPressed: if (list.currentIndex >= 0) picker.openEntry(list.currentIndex)
        Keys.onEnterPressed: if (list.currentIndex >= 0) picker.openEntry(list.currentIndex)

        Text {
            id: heading
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: ScreenUtil.w(16) }
            text: picker.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: picker.theme.titleTextColor
            font: TNFont.st2
        }
        // The path bar: up one folder, then the folder's path (its end kept when it is long).
        Rectangle {
            id: pathBar
            anchors { left: parent.left; right: parent.right; top: heading.bottom; margins: ScreenUtil.w(16) }
            height: ScreenUtil.w(40)
            radius: ScreenUtil.w(8)
            color: picker.theme.widgetColor
            Rectangle {
                id: upButton
                objectName: "pickerUp"
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: height
                radius: ScreenUtil.w(8)
                color: upHover.hovered ? Qt.rgba(picker.theme.titleTextColor.r, picker.theme.titleTextColor.g, picker.theme.titleTextColor.b, 0.12) : "transparent"
                opacity: String(files.parentFolder) !== "" ? 1 : 0.4
                Text {
                    anchors.centerIn: parent
                    text: "\u2191"
                    textFormat: Text.PlainText
                    color: picker.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(18)
                }
                HoverHandler { id: upHover }
                TNTap {
                    onTapped: {
                        if (String(files.parentFolder) !== "") {
                            picker.folder = files.parentFolder
                            list.currentIndex = -1
                        }
                    }
                }
            }
            Text {
                objectName: "pickerPath"
                anchors { left: upButton.right; right: parent.right; rightMargin: ScreenUtil.w(10); verticalCenter: parent.verticalCenter }
                text: decodeURIComponent(String(picker.folder).replace(/^file:\/\//, ""))
                textFormat: Text.PlainText
                elide: Text.ElideLeft
                color: picker.theme.bodyColor
                font: TNFont.st5medium
            }
        }
        ListView {
            id: list
            objectName: "pickerList"
            anchors { left: parent.left; right: parent.right; top: pathBar.bottom; bottom: buttons.top; topMargin: ScreenUtil.w(8); bottomMargin: ScreenUtil.w(8) }
            clip: true
            model: files
            currentIndex: -1
            keyNavigationEnabled: true
            focus: true
            ScrollBar.vertical: ScrollBar { }
            delegate: Rectangle {
                id: row
                required property int index
                required property string fileName
                required property date fileModified
                required property bool fileIsDir
                objectName: "pickerRow_" + fileName
                width: list.width
                height: ScreenUtil.w(48)
                color: ListView.isCurrentItem
                       ? Qt.rgba(picker.theme.mainColor.r, picker.theme.mainColor.g, picker.theme.mainColor.b, 0.25)
                       : rowHover.hovered ? Qt.rgba(picker.theme.titleTextColor.r, picker.theme.titleTextColor.g, picker.theme.titleTextColor.b, 0.06)
                                          : "transparent"
                Text {
                    id: kindMark
                    anchors { left: parent.left; leftMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter }
                    width: ScreenUtil.w(22)
                    text: row.fileIsDir ? "\uD83D\uDCC1" : "\uD83D\uDDBC"
                    textFormat: Text.PlainText
                    font.pixelSize: ScreenUtil.sp(16)
                }
                Column {
                    anchors { left: kindMark.right; leftMargin: ScreenUtil.w(10); right: parent.right; rightMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width
                        text: row.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        color: picker.theme.titleTextColor
                        font: TNFont.st4medium
                    }
                    Text {
                        width: parent.width
                        visible: !row.fileIsDir
                        text: Qt.formatDateTime(row.fileModified, "yyyy-MM-dd hh:mm")
                        textFormat: Text.PlainText
                        color: picker.theme.secondaryTextColor
                        font: TNFont.st6medium
                    }
                }
                HoverHandler { id: rowHover }
                // A folder opens with one tap; a file is highlighted, and opens with a second.
                TNTap {
                    onTapped: row.fileIsDir ? picker.openEntry(row.index) : (list.currentIndex = row.index)
                    onDoubleTapped: if (!row.fileIsDir) picker.openEntry(row.index)
                }
            }
            Text {
                anchors.centerIn: parent
                width: parent.width - ScreenUtil.w(32)
                visible: files.status === FolderListModel.Ready && files.count === 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Lang.t("picker_no_files")
                textFormat: Text.PlainText
                color: picker.theme.secondaryTextColor
                font: TNFont.st4medium
            }
        }
        Row {
            id: buttons
            anchors { right: parent.right; bottom: parent.bottom; margins: ScreenUtil.w(16) }
            spacing: ScreenUtil.w(12)
            Rectangle {
                objectName: "pickerCancel"
                width: Math.max(ScreenUtil.w(90), cancelText.implicitWidth + ScreenUtil.w(24))
                height: ScreenUtil.w(40)
                radius: height / 2
                color: picker.theme.widgetColor
                Text { id: cancelText; anchors.centerIn: parent; text: Lang.t("cancel"); textFormat: Text.PlainText; color: picker.theme.titleTextColor; font: TNFont.st4medium }
                TNTap { onTapped: picker.close() }
            }
            Rectangle {
                objectName: "pickerOpen"
                width: Math.max(ScreenUtil.w(90), openText.implicitWidth + ScreenUtil.w(24))
                height: ScreenUtil.w(40)
                radius: height / 2
                // Until a file is chosen it is a plain panel button whose label still reads
                // (a faded highlight colour goes pale on the light palette).
                enabled: picker.fileChosen
                color: enabled ? picker.theme.mainColor : picker.theme.widgetColor
                Text { id: openText; anchors.centerIn: parent; text: Lang.t("picker_open"); textFormat: Text.PlainText; color: parent.enabled ? picker.theme.onMainColor : picker.theme.secondaryTextColor; font: TNFont.st4 }
                TNTap { onTapped: picker.accept() }
            }
        }
    }
}
