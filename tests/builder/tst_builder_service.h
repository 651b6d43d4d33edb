#pragma once

#include <QObject>
#include <QVariant>

// The builder's editors driven through their controllers against the stand-in service.
class TestBuilderService : public QObject
{
    Q_OBJECT
    // What the last page opened for a result handed back.
    QVariant m_result;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aRoleFromCardToItsFirstStoryline();
    void aSecondCommitChangesTheRoleItMade();
    void editingAStorylineChangesThatStoryline();
    void aFailedLoadSendsNothing();
    void draftsOfEachKindReopenAndCommit();
    void theInputPageCutsAndAsks();
    void tagAndPartitionEditors();
    void worldBookEntries();
    void anEarlierPictureGoesAsItsBytes();
    void oddValuesAreNoChoice();
};
