/*
 * Declares the Qt Test slots for the builder's records and text forms; initTestCase runs once
 * before the tests, and a slot ending in _data fills the rows for the test of the same name, which
 * then runs once per row.
 */
#pragma once

#include <QObject>

class TestBuilderRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void modeTextForms();
    void roleCardJson();
    void roleCardOddValues_data();
    void roleCardOddValues();
    void storylineJson();
    void worldBook_data();
    void worldBook();
    void worldBookForms();
    void detailTables();
    void byteBudget_data();
    void byteBudget();
    void startingTextIsCutAtACharacter_data();
    void startingTextIsCutAtACharacter();
    void transitions();
    void pictureLinkRewrite_data();
    void pictureLinkRewrite();
    void configsFromRouteArguments();
    void sceneCardJson();
    void sceneStorylineJson_data();
    void sceneStorylineJson();
    void sceneRoleJson();
    void sceneRoleFromRecord_data();
    void sceneRoleFromRecord();
    void sceneRoleOrder_data();
    void sceneRoleOrder();
};
