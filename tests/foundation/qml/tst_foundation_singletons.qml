import QtQuick
import QtTest
import Talvenor

// What views read of the foundation: styles, settings, option lists, formatting and levels.
TestCase {
    name: "FoundationSingletons"

    Text {
        id: styled
        text: "x"
        font: TNFont.st4
    }

    function test_textStylesFollowTheTextScale() {
        const before = TNFont.st4.pixelSize
        const widthOnly = TNFont.st3medium.pixelSize
        TNTODO.textScale = 2
        compare(TNFont.st4.pixelSize, Math.round(ScreenUtil.sp(14)))
        verify(TNFont.st4.pixelSize > before)
        compare(styled.font.pixelSize, TNFont.st4.pixelSize)
        compare(TNFont.st3medium.pixelSize, widthOnly)
        compare(TNFont.st4.bold, true)
        TNTODO.textScale = 1
        compare(TNFont.st4.pixelSize, before)
    }

    function test_settingsAndOptionLists() {
        compare(TNTODO.topdistance, 40)
        compare(TNTODO.sceneCatgoryList[0].showname, "Pelune")
        compare(TNTODO.classifyMapList.length, 15)
        compare(TNTODO.classifyMapList[8].index, "12")
        compare(TNTODO.fillterRolesOpenTimeList[5].value, 365)
    }

    function test_formattingAndLevels() {
        compare(TNFormat.bytes(1023), "1023 b")
        compare(TNFormat.bytes(1572864), "2 M")
        compare(TnExp.level(999), 1)
        compare(TnExp.level(5000000), 10)
        compare(TnExp.progress(-10), 0)
        compare(TnExp.nextLevelExp(1000000000), "--")
        compare(TnExp.maxArchive(8000), "9")
    }
}
