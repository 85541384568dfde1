/*
 * Holds the shell's translated texts, the languages' own names and their menu order. The shell's
 * strings are chosen by a switch with English as the fallback, while the theme names sit in a
 * table indexed by the enum's value. Texts are built on first use and kept until the program ends,
 * so callers may hold the returned references. A new language needs an entry in each of these
 * places.
 */
#include "core/src/app/shell_strings.h"

namespace {

// The values fill the struct by position, so the parameter order must match its fields: dark,
// system, light, then the rest. All are plain C strings, and two swapped arguments would compile
// without complaint. The literals are decoded as UTF-8.
TovrelShellStrings make(const char* dark, const char* system, const char* light, const char* language,
                        const char* about, const char* freeNotice, const char* tagline) {
  return {QString::fromUtf8(dark),  QString::fromUtf8(system),     QString::fromUtf8(light),
          QString::fromUtf8(language), QString::fromUtf8(about), QString::fromUtf8(freeNotice),
          QString::fromUtf8(tagline)};
}

// A function of its own because the English texts serve both the English case and the fallback in
// shellStringsFor(). The static is built once, on the first call.
const TovrelShellStrings& english() {
  // The tagline begins in lower case because the footer and the about dialog put it after the
  // vendor's name and a dash.
  static const TovrelShellStrings s =
      make("Switch to dark", "Switch to system", "Switch to light", "Interface language", "About",
           "This utility is free to use and share.", "utilities for your PC");
  return s;
}

// Returns null for a value outside the enum. There is no default branch, so compilers that check
// switches over enums can report a language without a case.
const TovrelShellStrings* translated(TovrelLocale locale) {
  switch (locale) {
    case TovrelLocale::en:
      return &english();
    // The braces give each case its own scope, so the name s can be used again. Each static is
    // built when its language is first asked for; languages that are not used cost no conversion.
    case TovrelLocale::ru: {
      static const TovrelShellStrings s =
          make("Включить тёмную тему", "Включить системную тему", "Включить светлую тему", "Язык интерфейса",
               "О программе", "Эта утилита бесплатна — пользуйтесь и делитесь.", "утилиты для ПК");
      return &s;
    }
    case TovrelLocale::id: {
      static const TovrelShellStrings s =
          make("Beralih ke tema gelap", "Beralih ke tema sistem", "Beralih ke tema terang", "Bahasa antarmuka", "Tentang",
               "Alat ini gratis — gunakan dan bagikan.", "alat untuk PC Anda");
      return &s;
    }
    case TovrelLocale::cs: {
      static const TovrelShellStrings s =
          make("Přepnout na tmavé téma", "Přepnout na systémové téma", "Přepnout na světlé téma", "Jazyk rozhraní",
               "O aplikaci", "Tento nástroj je zdarma — používejte a sdílejte.", "nástroje pro váš PC");
      return &s;
    }
    // The tagline keeps its capital here, since German nouns have one even in the middle of a
    // line.
    case TovrelLocale::de: {
      static const TovrelShellStrings s =
          make("Zum dunklen Design wechseln", "Zum Systemdesign wechseln", "Zum hellen Design wechseln",
               "Sprache der Oberfläche", "Über", "Dieses Werkzeug ist kostenlos — nutzen und weitergeben.",
               "Werkzeuge für Ihren PC");
      return &s;
    }
    case TovrelLocale::es: {
      static const TovrelShellStrings s =
          make("Cambiar a tema oscuro", "Cambiar a tema del sistema", "Cambiar a tema claro", "Idioma de la interfaz",
               "Acerca de", "Esta utilidad es gratuita: úsala y compártela.", "utilidades para tu PC");
      return &s;
    }
    case TovrelLocale::fr: {
      static const TovrelShellStrings s =
          make("Passer au thème sombre", "Passer au thème du système", "Passer au thème clair", "Langue de l'interface",
               "À propos", "Cet utilitaire est gratuit — utilisez-le et partagez-le.", "utilitaires pour votre PC");
      return &s;
    }
    case TovrelLocale::it: {
      static const TovrelShellStrings s =
          make("Passa al tema scuro", "Passa al tema di sistema", "Passa al tema chiaro", "Lingua dell'interfaccia",
               "Informazioni", "Questa utility è gratuita: usala e condividila.", "utility per il tuo PC");
      return &s;
    }
    case TovrelLocale::nl: {
      static const TovrelShellStrings s =
          make("Naar donker thema", "Naar systeemthema", "Naar licht thema", "Taal van de interface", "Over",
               "Dit hulpmiddel is gratis — gebruik en deel het.", "hulpmiddelen voor je pc");
      return &s;
    }
    case TovrelLocale::pl: {
      static const TovrelShellStrings s =
          make("Przełącz na ciemny motyw", "Przełącz na motyw systemowy", "Przełącz na jasny motyw", "Język interfejsu",
               "O programie", "To narzędzie jest bezpłatne — korzystaj i udostępniaj.",
               "narzędzia dla Twojego komputera");
      return &s;
    }
    // parse() cuts the region, so "pt_BR" and "pt_PT" both arrive here and share the Brazilian
    // wording.
    case TovrelLocale::pt: {
      static const TovrelShellStrings s =
          make("Mudar para o tema escuro", "Mudar para o tema do sistema", "Mudar para o tema claro", "Idioma da interface",
               "Sobre", "Este utilitário é gratuito — use e compartilhe.", "utilitários para o seu PC");
      return &s;
    }
    case TovrelLocale::sv: {
      static const TovrelShellStrings s =
          make("Byt till mörkt tema", "Byt till systemtema", "Byt till ljust tema", "Gränssnittsspråk", "Om",
               "Det här verktyget är gratis — använd och dela det.", "verktyg för din dator");
      return &s;
    }
    case TovrelLocale::tr: {
      static const TovrelShellStrings s =
          make("Koyu temaya geç", "Sistem temasına geç", "Açık temaya geç", "Arayüz dili", "Hakkında",
               "Bu araç ücretsizdir — kullanın ve paylaşın.", "PC'niz için araçlar");
      return &s;
    }
    // "zh-Hans-CN" and "zh-TW" both come down to zh, so these Simplified Chinese texts serve both.
    case TovrelLocale::zh: {
      static const TovrelShellStrings s =
          make("切换到深色主题", "跟随系统主题", "切换到浅色主题", "界面语言", "关于", "本工具免费使用，欢迎分享。",
               "为你的电脑提供的工具");
      return &s;
    }
    case TovrelLocale::ja: {
      static const TovrelShellStrings s =
          make("ダークテーマに切り替え", "システムテーマに切り替え", "ライトテーマに切り替え", "インターフェース言語",
               "このアプリについて", "このツールは無料です。ぜひ使って共有してください。", "PCのためのツール");
      return &s;
    }
    case TovrelLocale::ko: {
      static const TovrelShellStrings s =
          make("어두운 테마로 전환", "시스템 테마로 전환", "밝은 테마로 전환", "인터페이스 언어", "정보",
               "이 도구는 무료입니다 — 사용하고 공유하세요.", "PC를 위한 도구");
      return &s;
    }
  }
  // Reached only by a number cast to the enum that has no enumerator, such as 16.
  return nullptr;
}

}  // namespace

const TovrelShellStrings& shellStringsFor(TovrelLocale locale) {
  // The fallback replaces the whole set, so English and translated texts are not mixed within one
  // result.
  const TovrelShellStrings* strings = translated(locale);
  return strings ? *strings : english();
}

// Each name is written in its own language and does not depend on the interface language, so users
// can find theirs in a menu they cannot otherwise read.
QString localeNativeName(TovrelLocale locale) {
  switch (locale) {
    case TovrelLocale::en: return QStringLiteral("English");
    case TovrelLocale::ru: return QString::fromUtf8("Русский");
    case TovrelLocale::id: return QStringLiteral("Bahasa Indonesia");
    case TovrelLocale::cs: return QString::fromUtf8("Čeština");
    case TovrelLocale::de: return QStringLiteral("Deutsch");
    case TovrelLocale::es: return QString::fromUtf8("Español");
    case TovrelLocale::fr: return QString::fromUtf8("Français");
    case TovrelLocale::it: return QStringLiteral("Italiano");
    case TovrelLocale::nl: return QStringLiteral("Nederlands");
    case TovrelLocale::pl: return QStringLiteral("Polski");
    case TovrelLocale::pt: return QString::fromUtf8("Português");
    case TovrelLocale::sv: return QStringLiteral("Svenska");
    case TovrelLocale::tr: return QString::fromUtf8("Türkçe");
    case TovrelLocale::zh: return QString::fromUtf8("中文");
    case TovrelLocale::ja: return QString::fromUtf8("日本語");
    case TovrelLocale::ko: return QString::fromUtf8("한국어");
  }
  // localeCode would index out of range here, so spell the number instead.
  return QString::number(static_cast<int>(locale));
}

// Expects one of the declared languages, because the value is used directly as the index.
const TovrelThemeNames& themeNamesFor(TovrelLocale locale) {
  // The lambda runs once, on the first call, and builds the names for all 16 languages together.
  static const auto names = [] {
    const auto n = [](const char* light, const char* dark, const char* system) {
      return TovrelThemeNames{QString::fromUtf8(light), QString::fromUtf8(dark), QString::fromUtf8(system)};
    };
    // Rows follow the order of TovrelLocale: de is 4, so the fifth row holds "Design: hell".
    // Within a row the order is light, dark, system, unlike make() above. A missing row would
    // still compile, shifting the later languages and leaving the last one with empty names. The
    // French texts use a no-break space so that the colon cannot wrap onto a new line.
    std::array<TovrelThemeNames, 16> all{
        n("Theme: light", "Theme: dark", "Theme: as the system"),
        n("Тема: светлая", "Тема: тёмная", "Тема: как в системе"),
        n("Tema: terang", "Tema: gelap", "Tema: mengikuti sistem"),
        n("Motiv: světlý", "Motiv: tmavý", "Motiv: podle systému"),
        n("Design: hell", "Design: dunkel", "Design: wie das System"),
        n("Tema: claro", "Tema: oscuro", "Tema: el del sistema"),
        n("Thème\u00A0: clair", "Thème\u00A0: sombre", "Thème\u00A0: celui du système"),
        n("Tema: chiaro", "Tema: scuro", "Tema: come il sistema"),
        n("Thema: licht", "Thema: donker", "Thema: zoals het systeem"),
        n("Motyw: jasny", "Motyw: ciemny", "Motyw: jak w systemie"),
        n("Tema: claro", "Tema: escuro", "Tema: o do sistema"),
        n("Tema: ljust", "Tema: mörkt", "Tema: som systemet"),
        n("Tema: açık", "Tema: koyu", "Tema: sistemle aynı"),
        n("主题：浅色", "主题：深色", "主题：跟随系统"),
        n("テーマ：ライト", "テーマ：ダーク", "テーマ：システムに合わせる"),
        n("테마: 밝게", "테마: 어둡게", "테마: 시스템 설정"),
    };
    return all;
  }();
  return names[static_cast<std::size_t>(locale)];
}

// Sorted by what localeNativeName() shows and not by code: Indonesian leads as "Bahasa Indonesia",
// Czech follows as "Čeština", and the names in other scripts come after the Latin ones. The
// language menu is built from this list, so a language left out could not be chosen there, and the
// unfilled last place would become a second English entry, since en has the value 0.
const std::array<TovrelLocale, 16>& localesByNativeName() {
  static constexpr std::array<TovrelLocale, 16> order{
      TovrelLocale::id, TovrelLocale::cs, TovrelLocale::de, TovrelLocale::en, TovrelLocale::es, TovrelLocale::fr,
      TovrelLocale::it, TovrelLocale::nl, TovrelLocale::pl, TovrelLocale::pt, TovrelLocale::sv, TovrelLocale::tr,
      TovrelLocale::ru, TovrelLocale::zh, TovrelLocale::ja, TovrelLocale::ko};
  return order;
}
