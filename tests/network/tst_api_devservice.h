#pragma once

#include <QObject>

// The API client against the local stand-in service, which checks the signature and speaks the
// real wire format.
class TestApiDevservice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signedRequestIsVerified();
    void typedModelFromTheService();
    void outcomes_data();
    void outcomes();
    void largeAnswerArrivesWhole();
    void malformedUtf8ReadsAsReplacement();
    void lostSession();
    void stalledServerEndsInTimeout();
    void tricklingServerEndsAtTheDeadline();
    void closedPageReceivesNothing();
    void changedByteIsRefused_data();
    void changedByteIsRefused();
    void staleClockIsRefused();
    void lineSwitchAppliesToLaterPosts();
    void overlappingPosts();
};
