#pragma once

#include <QObject>

// Declared apart from its fixtures: moc cannot read the raw string literals they use.
class TestSceneRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storyline_data();
    void storyline();
    void sceneCard();
    void sceneStorylines();
};
