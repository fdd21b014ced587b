#include "interfaces/importer/importerinterfaces.h"

void RegisterImporterInterfaces() {}
