// Copying the master-data names between languages over the reference server: the
// procedure goes to the back end the window was opened for, runs twice with "both
// directions", and nothing is sent without a target language.

#include "chooserfixture.h"

#include "admin/copyparamsname.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"

#include <QCheckBox>

using namespace choosertest;

namespace {

class CopyParamsNameTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // The PARAMS_NAME_RENDER calls since the last look: back end, source and target.
    QStringList renderCalls()
    {
        QStringList out;
        for (const QJsonArray &p : paramsOf(takeSent(), QStringLiteral("db.execute_procedure"))) {
            if (p.at(0).toString() != QLatin1String("PARAMS_NAME_RENDER"))
                continue;
            QString from, to;
            for (const QJsonValue &param : p.at(1).toArray()) {
                const QJsonObject o = param.toObject();
                const QString value = o.value(QStringLiteral("value")).toVariant().toString();
                if (o.value(QStringLiteral("name")).toString() == QLatin1String("pSOURCE_LANGUAGE_ID"))
                    from = value;
                if (o.value(QStringLiteral("name")).toString() == QLatin1String("pTARGET_LANGUAGE_ID"))
                    to = value;
            }
            out << QStringLiteral("%1:%2>%3").arg(p.at(2).toString(), from, to);
        }
        return out;
    }
};

TEST_F(CopyParamsNameTest, CopiesToTheChosenBackEndOnceOrBothWays)
{
    const struct
    {
        const char *backend;
        bool bothWays;
        QStringList calls;
    } cases[] = {
        {"default", false, {"default:1>2"}},
        {"accounting", true, {"accounting:1>2", "accounting:2>1"}},
    };
    for (const auto &c : cases) {
        takeSent();
        QString preselected;
        OnModal<Tcopy_paramsname_frm> user([&](Tcopy_paramsname_frm *w) {
            preselected = w->dbc_source->KeyValue().toString();
            w->dbc_target->SelectKeyValue(2);
            if (c.bothWays) {
                w->chk_copy->setFocus();
                QTest::keyClick(w->chk_copy, Qt::Key_Space);
            }
            qiro::test::click(w->BitBtn13);
        });
        CopyMasterDataNames(QString::fromLatin1(c.backend));
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(preselected, QStringLiteral("1")) << "the active language (or the first) is the source";
        EXPECT_EQ(renderCalls(), c.calls) << c.backend;
    }
    // The VAT code 2 had only its Hungarian name: English now has it, while the
    // English name made by hand for code 1 is kept.
    EXPECT_EQ(serverValue(QStringLiteral("select description from params_name where table_id = 'TAXCODE' "
                                         "and lang_id = 2 and record_id = 2")),
              QStringLiteral("18% ÁFA"));
    EXPECT_EQ(serverValue(QStringLiteral("select description from params_name where table_id = 'TAXCODE' "
                                         "and lang_id = 2 and record_id = 1")),
              QStringLiteral("27% VAT"));
}

TEST_F(CopyParamsNameTest, WithoutATargetItAsksForOneAndSendsNothing)
{
    takeSent();
    bool open = false;
    OnModal<Tcopy_paramsname_frm> user([&](Tcopy_paramsname_frm *w) {
        qiro::test::click(w->BitBtn13);
        open = w->isVisible();
        w->reject();
    });
    CopyMasterDataNames(QStringLiteral("default"));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(open) << "the window stays open";
    EXPECT_EQ(dialogs.records().size(), 1);
    EXPECT_TRUE(renderCalls().isEmpty());
}

} // namespace
