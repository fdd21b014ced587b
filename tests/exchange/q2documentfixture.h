#pragma once
// A dealer-data export run of the accounting centre over the reference server, for the
// cases of the per-document files: the files it hands over, its count and its result.

#include "chooserfixture.h"

#include "exchange/core/q2file.h"
#include "exchange/q2export/q2exportrun.h"

struct TQ2DocumentFile
{
    QString name;
    QStringList lines;
};

class Q2DocumentFileTest : public choosertest::ChooserSessionTest
{
protected:
    QList<TQ2DocumentFile> run(qiro::exchange::TQ2VoucherTypes kinds, const QDate &from = QDate(),
                               const QDate &to = QDate())
    {
        using namespace qiro::exchange;
        QList<TQ2DocumentFile> files;
        bool stop = false;
        TQ2ExportRun run(session.get());
        result = run.Run(
            {37001, kinds, from, to},
            [&](const QString &command, const QString &data, const QString &fileName) {
                if (command == kQ2StartSendData)
                    count = data;
                if (command == kQ2DataHeader && !data.isEmpty())
                    files.append({fileName, Q2FileLines(data)});
            },
            stop);
        return files;
    }

    void setFlag(const char *code, bool on)
    {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = '%2'")
                      .arg(on ? QStringLiteral("'Y'") : QStringLiteral("null"), QString::fromLatin1(code)));
        dm->ReloadSysParamCache();
    }

    // The lines of a section from its name line to its "[END]" (empty when absent).
    static QStringList sectionOf(const QStringList &lines, const QString &name, qsizetype from = 0)
    {
        const qsizetype start = lines.indexOf(u'[' + name + u']', from);
        if (start < 0)
            return {};
        const qsizetype end = lines.indexOf(QStringLiteral("[END]"), start);
        return lines.mid(start, end < 0 ? -1 : end - start + 1);
    }

    bool result = false;
    QString count;
};
