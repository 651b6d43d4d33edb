pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Discovery

// An official character: its picture, information, region, level, related characters and the
// biography chapters, and the button that starts the chat.
TNBaseGetXView {
    id: view
    required property OfficailRoleDetailController controller
    needAppBar: false
    pageName: controller.name

    Flickable {
        id: list
        objectName: "officialDetailList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        contentHeight: page.implicitHeight + ScreenUtil.w(150)
        onContentYChanged: view.controller.scrolled(list.contentY)
        Column {
            id: page
            width: list.width
            Item {
                id: picture
                width: parent.width
                height: ScreenUtil.w(250)
                clip: true
                Rectangle {
                    anchors.fill: parent
                    opacity: 0.35
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                        GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                    }
                }
                TNImage { anchors.fill: parent; link: view.controller.bg }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: ScreenUtil.w(160)
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: ThemManger.theme.backgroundColor }
                    }
                }
                Item {
                    anchors.fill: parent
                    opacity: 1 - view.controller.headerFraction
                    TNAvatar {
                        id: avatar
                        x: ScreenUtil.w(16)
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: ScreenUtil.w(8)
                        width: ScreenUtil.w(70)
                        height: width
                        link: view.controller.avatar
                        name: view.controller.name
                    }
                    Text {
                        objectName: "officialName"
                        anchors.left: avatar.right
                        anchors.leftMargin: ScreenUtil.w(10)
                        anchors.right: artist.left
                        anchors.rightMargin: ScreenUtil.w(8)
                        anchors.verticalCenter: avatar.verticalCenter
                        text: view.controller.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: ThemManger.theme.titleTextColor
                        font: TNFont.st1
                    }
                    Text {
                        id: artist
                        anchors.right: parent.right
                        anchors.rightMargin: ScreenUtil.w(16)
                        anchors.verticalCenter: avatar.verticalCenter
                        width: Math.min(implicitWidth, parent.width * 0.35)
                        text: "Artist:" + view.controller.author
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: ThemManger.theme.bodyColor
                        font: TNFont.st6
                    }
                }
            }
            Column {
                x: ScreenUtil.w(10)
                width: parent.width - ScreenUtil.w(20)
                Text {
                    objectName: "officialDesc"
                    width: parent.width
                    text: view.controller.desc
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: ThemManger.theme.bodyColor
                    font: TNFont.st4
                }
                Text {
                    objectName: "officialLoadFailed"
                    visible: view.controller.failed
                    width: parent.width
                    topPadding: ScreenUtil.w(10)
                    text: Lang.t("official_load_failed")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: ThemManger.theme.secondaryTextColor
                    font: TNFont.st4
                    TNTap { onTapped: view.controller.getProfile() }
                }
                Row {
                    width: parent.width
                    spacing: parent.width - ScreenUtil.w(330)
                    Column {
                        width: ScreenUtil.w(150)
                        Text {
                            text: Lang.t("basic_information")
                            textFormat: Text.PlainText
                            color: ThemManger.theme.titleTextColor
                            font: TNFont.st3medium
                            topPadding: ScreenUtil.w(16)
                            bottomPadding: ScreenUtil.w(8)
                        }
                        Rectangle {
                            width: parent.width
                            height: Math.max(ScreenUtil.w(180), cells.implicitHeight + ScreenUtil.w(20))
                            radius: ScreenUtil.w(8)
                            color: ThemManger.theme.widgetColor
                            Column {
                                id: cells
                                x: ScreenUtil.w(10)
                                y: ScreenUtil.w(10)
                                width: parent.width - ScreenUtil.w(20)
                                spacing: ScreenUtil.w(12)
                                Repeater {
                                    model: [
                                        { name: "officialAge", text: Lang.t("age") + ":" + view.controller.age },
                                        { name: "officialHeight", text: Lang.t("height") + ":" + view.controller.height },
                                        { name: "officialWeight", text: Lang.t("weight") + ":" + view.controller.weight },
                                        { name: "officialSpecies", text: Lang.t("species") + ":" + view.controller.species }
                                    ]
                                    delegate: Text {
                                        required property var modelData
                                        objectName: modelData.name
                                        width: cells.width
                                        text: modelData.text
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        color: ThemManger.theme.bodyColor
                                        font: TNFont.st5
                                    }
                                }
                            }
                        }
                    }
                    Column {
                        width: ScreenUtil.w(180)
                        Text {
                            text: Lang.t("belongingRegion")
                            textFormat: Text.PlainText
                            color: ThemManger.theme.titleTextColor
                            font: TNFont.st3medium
                            topPadding: ScreenUtil.w(16)
                            bottomPadding: ScreenUtil.w(8)
                        }
                        Rectangle {
                            objectName: "officialRegionBox"
                            width: parent.width
                            height: ScreenUtil.w(180)
                            radius: ScreenUtil.w(8)
                            color: ThemManger.theme.widgetColor
                            Image {
                                id: regionPicture
                                x: ScreenUtil.w(10)
                                y: ScreenUtil.w(10)
                                width: parent.width - ScreenUtil.w(20)
                                height: ScreenUtil.w(130)
                                fillMode: Image.PreserveAspectFit
                                source: view.controller.regionIcon
                                // The picture carries no name: the region's name in the user's
                                // language, fitted inside the drawn box, as on the map.
                                Text {
                                    objectName: "officialRegionLabel"
                                    visible: regionPicture.status === Image.Ready
                                    anchors.centerIn: parent
                                    width: regionPicture.paintedWidth * 0.8
                                    height: regionPicture.paintedHeight * 0.6
                                    text: view.controller.regionName === "" ? "" : Lang.t(view.controller.regionName)
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    // One line, drawn smaller where the name is wider than
                                    // the box: a name is never broken inside a word.
                                    fontSizeMode: Text.Fit
                                    minimumPixelSize: 8
                                    font.pixelSize: ScreenUtil.sp(18)
                                    font.weight: Font.Bold
                                    color: "white"
                                    style: Text.Outline
                                    styleColor: Qt.rgba(0, 0, 0, 0.7)
                                }
                            }
                            Row {
                                anchors.right: parent.right
                                anchors.rightMargin: ScreenUtil.w(10)
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: ScreenUtil.w(10)
                                spacing: ScreenUtil.w(6)
                                Text {
                                    objectName: "officialRegionName"
                                    width: Math.min(implicitWidth, ScreenUtil.w(140))
                                    text: view.controller.regionName === "" ? "" : Lang.t(view.controller.regionName)
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignRight
                                    elide: Text.ElideRight
                                    color: ThemManger.theme.titleTextColor
                                    font: TNFont.st5
                                }
                                TintedIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 6
                                    height: 12
                                    source: "qrc:/assets/images/enterIcon.png"
                                    color: ThemManger.theme.secondaryTextColor
                                }
                            }
                            TNTap { onTapped: view.controller.toRoleRegionPage() }
                        }
                    }
                }
                Text {
                    text: Lang.t("role_level")
                    textFormat: Text.PlainText
                    color: ThemManger.theme.titleTextColor
                    font: TNFont.st3medium
                    topPadding: ScreenUtil.w(16)
                    bottomPadding: ScreenUtil.w(8)
                }
                Rectangle {
                    width: parent.width
                    height: ScreenUtil.w(56)
                    radius: ScreenUtil.w(8)
                    color: ThemManger.theme.widgetColor
                    GradientText {
                        objectName: "officialLevel"
                        x: ScreenUtil.w(12)
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Lv." + view.controller.level
                        font: TNFont.st2
                    }
                    Column {
                        anchors.right: parent.right
                        anchors.rightMargin: ScreenUtil.w(12)
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: ScreenUtil.w(6)
                        Text {
                            objectName: "officialExp"
                            anchors.right: parent.right
                            text: view.controller.exp + "/" + view.controller.nextThreshold
                            textFormat: Text.PlainText
                            color: ThemManger.theme.bodyColor
                            font: TNFont.st6
                        }
                        Rectangle {
                            width: Math.min(ScreenUtil.w(250), list.width - ScreenUtil.w(110))
                            height: 4
                            radius: 2
                            color: ThemManger.theme.black
                            Rectangle {
                                width: parent.width * view.controller.progress
                                height: parent.height
                                radius: 2
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                                    GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                                }
                            }
                        }
                    }
                }
                Text {
                    text: Lang.t("related_roles")
                    textFormat: Text.PlainText
                    color: ThemManger.theme.titleTextColor
                    font: TNFont.st3medium
                    topPadding: ScreenUtil.w(16)
                    bottomPadding: ScreenUtil.w(8)
                }
                Rectangle {
                    objectName: "officialRelatedBox"
                    width: parent.width
                    height: ScreenUtil.w(90)
                    radius: ScreenUtil.w(8)
                    color: ThemManger.theme.widgetColor
                    Row {
                        x: ScreenUtil.w(12)
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: ScreenUtil.w(30)
                        Repeater {
                            model: view.controller.relatedAvatars
                            delegate: Item {
                                id: related
                                required property var modelData
                                width: ScreenUtil.w(60)
                                height: width
                                TNAvatar {
                                    anchors.fill: parent
                                    link: related.modelData.avatar
                                    name: related.modelData.name
                                }
                            }
                        }
                    }
                    TintedIcon {
                        visible: view.controller.relatedAvatars.length > 0
                        anchors.right: parent.right
                        anchors.rightMargin: ScreenUtil.w(12)
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 12
                        source: "qrc:/assets/images/enterIcon.png"
                        color: ThemManger.theme.secondaryTextColor
                    }
                    TNTap { onTapped: view.controller.toRelations() }
                }
                Text {
                    text: Lang.t("role_biography")
                    textFormat: Text.PlainText
                    color: ThemManger.theme.titleTextColor
                    font: TNFont.st3medium
                    topPadding: ScreenUtil.w(16)
                    bottomPadding: ScreenUtil.w(8)
                }
            }
            Repeater {
                model: view.controller.chapters
                delegate: Item {
                    id: chapter
                    required property var modelData
                    required property int index
                    readonly property bool open: chapter.modelData.open === true
                    objectName: "officialChapter" + chapter.index
                    width: page.width
                    height: ScreenUtil.w(102)
                    Rectangle {
                        x: ScreenUtil.w(10)
                        width: parent.width - ScreenUtil.w(20)
                        height: ScreenUtil.w(92)
                        color: ThemManger.theme.widgetColor
                        radius: ScreenUtil.w(8)
                        Item {
                            anchors.fill: parent
                            anchors.margins: ScreenUtil.w(5)
                            Column {
                                id: chapterText
                                // A locked chapter shows only its blurred copy under the veil.
                                visible: chapter.open
                                anchors.fill: parent
                                anchors.margins: ScreenUtil.w(8)
                                spacing: ScreenUtil.w(4)
                                Text {
                                    width: parent.width
                                    text: chapter.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: ThemManger.theme.titleTextColor
                                    font: TNFont.st3medium
                                }
                                Text {
                                    width: parent.width
                                    text: chapter.modelData.desc
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 3
                                    elide: Text.ElideRight
                                    color: ThemManger.theme.bodyColor
                                    font: TNFont.st5
                                }
                            }
                            TNBackdropBlur {
                                visible: !chapter.open
                                anchors.fill: chapterText
                                sourceItem: chapterText
                                deviation: 8
                            }
                            Rectangle {
                                visible: !chapter.open
                                anchors.fill: parent
                                radius: ScreenUtil.w(6)
                                color: ThemManger.theme.widgetColor
                                opacity: 0.85
                            }
                            GradientBorder {
                                visible: !chapter.open
                                anchors.fill: parent
                                radius: ScreenUtil.w(6)
                            }
                            GradientText {
                                objectName: "chapterLock" + chapter.index
                                visible: !chapter.open
                                anchors.centerIn: parent
                                text: Lang.tf("unlock_at_level", [chapter.modelData.limit])
                                font: TNFont.st3medium
                            }
                        }
                    }
                    TNTap { onTapped: view.controller.openChapter(chapter.index) }
                }
            }
        }
    }

    // The bar over the picture: back, and the name once the header has folded.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        color: ThemManger.theme.backgroundColor
        opacity: view.controller.headerFraction
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 140
        horizontalAlignment: Text.AlignHCenter
        y: (56 - height) / 2
        opacity: view.controller.headerFraction
        text: view.controller.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: ThemManger.theme.titleTextColor
        font: TNFont.st2
    }
    TnBaseSliverAppbarBackIcon { objectName: "officialDetailBack" }

    TNDefaultGradientBlurContainer {
        objectName: "officialGoChat"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(56)
        width: Math.min(ScreenUtil.w(350), parent.width - 20)
        height: ScreenUtil.w(42)
        radius: ScreenUtil.w(8)
        // Opaque enough to keep the label readable over the page scrolling under it.
        color: Qt.rgba(ThemManger.theme.backgroundColor.r, ThemManger.theme.backgroundColor.g, ThemManger.theme.backgroundColor.b, 0.92)
        GradientText {
            anchors.centerIn: parent
            text: Lang.t("go_chat")
            font: TNFont.st3medium
        }
        MouseArea { anchors.fill: parent; onClicked: view.controller.toChat() }
    }
}
