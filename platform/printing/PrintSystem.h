#pragma once

#include "platform/printing/Paper.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>

// The print system (CUPS) as the program reaches it: from a thread beside the
// window's, never from the window's own, and never waiting on it for long.
// Every request ends by itself: a print system silent for longer than the
// answer bound is given up, so no thread waits on it forever (the end of the
// program waits for every such thread).
namespace PrintSystem {

// How long the print system may stay silent before it is given up: 20 s.
std::chrono::milliseconds answerBound();
// Tests shorten it; zero restores the program's own.
void setAnswerBoundForTests(std::chrono::milliseconds bound);

// The program's words for a print system it cannot print through, translated.
QString notRunningText();  // "The print system is not running."
QString noAnswerText();    // "The print system does not answer."
QString unreachableText(); // "The print system cannot be reached."

enum class State {
    Answered,
    NotRunning, // no daemon: the connection was refused, or it has no socket
    NoAnswer,   // silent for longer than the answer bound
    Refused,    // it answered a request with a failure
    Lost,       // the connection broke in the middle of a request
    Failed,     // the connection could not be made for another reason
};

// What went wrong, and apart from it the reason in the print system's (or the
// operating system's) own words and language; empty where the state says all.
struct Failure {
    State state = State::Answered;
    QString reason;
};

struct Queues {
    State state = State::NotRunning;
    QStringList names;
    QString defaultName; // empty when the print system has no default
    // Each queue's own paper, where it is one the program draws on.
    QHash<QString, Paper> papers;
    // Why there are none, unless it answered: the program's words, and the
    // system's reason on a line of its own.
    QString failure;
};

// The queues a printout can be sent to. Off the window's thread only.
Queues queues();

}
