#pragma once

#include <QObject>

// Declared apart from its fixtures: moc cannot read the raw string literals they use.
class TestBotRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void card_data();
    void card();
    void cardShapes();
    void storylineRecord();
};
