#pragma once
// The registers' test fixture: the reference server's demo installation, a session
// logged in as a user, the program's dialogs answered and recorded, errors recorded,
// and readers of what a register window shows and of what the server stored.

#include "chooserfixture.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

namespace registertest {

using choosertest::OnModal;

class RegisterTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_previousHook =
            qiro::SetMessageBoxHook([this](qiro::MessageBoxKind, const QString &text) { errors << text; });
    }
    void TearDown() override
    {
        qiro::SetMessageBoxHook(m_previousHook);
        ChooserSessionTest::TearDown();
    }

    // The first column of the rows of a query on the server (as the administrator).
    QStringList serverValues(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        if (!admin.login())
            return {QStringLiteral("<login failed>")};
        const QJsonObject reply = admin.query(sql);
        QStringList out;
        for (const QJsonValue &row : reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
            const QJsonValue v = row.toArray().at(0);
            out << (v.isNull() ? QStringLiteral("<null>") : v.toVariant().toString());
        }
        return out;
    }

    // Locks a record as another user would (a session of its own).
    bool lockAs(const QString &user, const QString &password, const QString &table, int id)
    {
        m_other = std::make_unique<qiro::test::RpcTestClient>(server.port());
        if (!m_other->login(user, password))
            return false;
        const QJsonObject reply = m_other->call(
            QStringLiteral("ClientSupportInterface.lock_record"),
            QJsonArray{QJsonObject{{QStringLiteral("tablename"), table},
                                   {QStringLiteral("record_id"), QString::number(id)},
                                   {QStringLiteral("info"), QStringLiteral("Szerkesztés")}}});
        return qiro::test::errorMessage(reply).isEmpty();
    }

    QStringList errors;

    // Opens the register window modally, runs the user's action on it and closes it
    // when the action left it open.
    template <class TForm> void open(const std::function<void(TForm *)> &action)
    {
        OnModal<TForm> user([&](TForm *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new TForm(owner); });
        EXPECT_TRUE(user.answered());
    }

private:
    qiro::MessageBoxHook m_previousHook;
    std::unique_ptr<qiro::test::RpcTestClient> m_other;
};

// The texts of a column of the register's grid, top to bottom.
inline QStringList columnTexts(TMasterRegisterForm *w, const QString &field)
{
    QStringList out;
    TZcxGridDBColumn *column = w->tv->ColumnByFieldName(field);
    if (!column)
        return {QStringLiteral("<no column>")};
    for (int row = 0; row < w->tv->RowCount(); ++row)
        out << w->tv->CellText(row, column->Index());
    return out;
}

// The captions of the visible columns, left to right.
inline QStringList visibleCaptions(TMasterRegisterForm *w)
{
    QStringList out;
    for (int i = 0; i < w->tv->VisibleColumnCount(); ++i)
        out << w->tv->VisibleColumns(i)->Caption();
    return out;
}

inline QString current(TMasterRegisterForm *w, const QString &field)
{
    return w->CurrentValue(field).toString();
}

// Types into a dialog field, replacing its text.
inline void typeInto(QWidget *dialog, const char *name, const QString &text)
{
    QWidget *field = dialog->findChild<QWidget *>(QLatin1String(name));
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        memo->clear();
    if (field) {
        field->setFocus();
        qiro::test::typeText(field, text);
    }
}

} // namespace registertest
