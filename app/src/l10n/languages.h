#pragma once
// One constant per interface language, each defined in its own
// app_strings_<code>.cpp; appStringsFor() picks among them.
#include "app/src/l10n/app_strings.h"

const AppStrings& appStringsEn();
const AppStrings& appStringsRu();
const AppStrings& appStringsId();
const AppStrings& appStringsCs();
const AppStrings& appStringsDe();
const AppStrings& appStringsEs();
const AppStrings& appStringsFr();
const AppStrings& appStringsIt();
const AppStrings& appStringsNl();
const AppStrings& appStringsPl();
const AppStrings& appStringsPt();
const AppStrings& appStringsSv();
const AppStrings& appStringsTr();
const AppStrings& appStringsZh();
const AppStrings& appStringsJa();
const AppStrings& appStringsKo();
