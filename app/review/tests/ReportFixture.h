#pragma once

#include "app/review/ReportScoring.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace velmora {
struct TestState;
}

// The fixture categories: a chapter before the first of two groups, five process steps, an
// ordinary client-needs parent and the two aggregated ones, as the databases return them.
velmora::ReportRows fixtureRows();

// Writes a question database and a user database holding fixtureRows() into folder. The question
// database has the client-needs tables with a Contents table that is not empty; userSchema
// replaces the user database's (ProcessChapters with the five steps).
void writeReportBank(const std::filesystem::path& folder, const char* userSchema = nullptr);

// One question of a finished test as the test state records it.
struct AnsweredQuestion {
    QString key;
    QString answer;
    QString correct;
    QString process;
    QString needs;
};

// Makes these questions, in order, the finished test of state.
void setTest(velmora::TestState& state, const std::vector<AnsweredQuestion>& questions);

// Six answered questions over the fixture categories: three correct (one by its hot-spot mark,
// one in another letter case), one unanswered, one fill-in answer carrying the mark, one process
// step and one category recorded with outer blanks.
void fillSixQuestions(velmora::TestState& state);

// The whole report of fillSixQuestions over fixtureRows(), one entry per line.
QStringList sixQuestionReport();

// A counted row as the reader sees it: the label, then Q, C and P from columns 65, 73 and 79.
QString countedLine(const QString& label, int questions, int correct, const QString& percent);
