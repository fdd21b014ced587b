/*
 * Keeps the run-wide plug-in state in function-local statics, built on first use, so callers in
 * other files don't depend on start-up order.
 */
#include "plugins/pricelist/core/nuxoshared.h"
#include "base/serviceslots.h"

#include "plugins/pricelist/core/nuxooptions.h"

namespace nuxo {

namespace {
TNameTranslator &Translator()
{
    static TNameTranslator translator;
    QIRO_NOTE_SLOT(translator);
    return translator;
}
} // namespace

TPluginShared &PluginShared()
{
    static TPluginShared shared;
    return shared;
}

TCRLangCommObject &LangComm()
{
    static TCRLangCommObject object;
    return object;
}

void SetNameTranslator(TNameTranslator translator)
{
    Translator() = std::move(translator);
}

QString TranslateName(const QString &field, int recordId, int language)
{
    QString text;
    // Calling an empty std::function throws, so without a translator the text stays empty.
    if (Translator())
        Translator()(field, recordId, language, text, 0, nullptr);
    return text;
}

void ResetPluginShared()
{
    PluginShared() = TPluginShared();
    Translator() = nullptr;
}

} // namespace nuxo
