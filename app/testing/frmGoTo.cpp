#include "app/testing/frmGoTo.h"

#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "platform/dao/Recordset.h"

namespace velmora {

using namespace platform::forms;

frmGoTo::frmGoTo()
    : Form(QStringLiteral("frmGoTo"))
{
    setWidth(1995);
    setHeight(5670);
    lstGoTo.setSorted(true);
    lstGoTo.Move(60, 60, 1860, 4800);
    cmdClose.setCaption(QStringLiteral("Close"));
    cmdClose.Move(480, 4950, 960, 330);

    lstGoTo.Click = [this] { lstGoTo_Click(); };
    lstGoTo.DblClick = [this] { lstGoTo_DblClick(); };
    lstGoTo.KeyDown = [this](int& KeyCode, int Shift) { lstGoTo_KeyDown(KeyCode, Shift); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

// A failing query has been reported; the list stays empty and the form still opens.
void frmGoTo::Form_Load()
{
    setCaption(QStringLiteral("Go to"));
    platform::dao::Recordset rs;
    if (!OpenQuestionRecordset(QStringLiteral("select key,AnswerChar from v1questions"), rs))
        return;
    for (; !rs.Eof(); rs.MoveNext()) {
        QString entry = QString::fromStdString(rs.Fields("Key").text());
        const QString answerChar = QString::fromStdString(rs.Fields("AnswerChar").text());
        for (const char* kind : { "N1", "N2", "N3" }) {
            if (answerChar.contains(QLatin1String(kind)))
                entry += u' ' + QString::fromLatin1(kind);
        }
        lstGoTo.AddItem(entry);
    }
}

void frmGoTo::lstGoTo_Click()
{
    testState().gsFormParam = lstGoTo.Text();
}

void frmGoTo::lstGoTo_DblClick()
{
    testState().gsFormParam = lstGoTo.Text();
    Unload();
}

// The entry chosen by the last click or by moving the selection is in gsFormParam already.
void frmGoTo::lstGoTo_KeyDown(int& KeyCode, int)
{
    if (KeyCode == vbKeyReturn)
        Unload();
}

void frmGoTo::cmdClose_Click()
{
    Unload();
}

} // namespace velmora
