// The reasons the file-system door, the removal guard and the C library give
// for a file left in place are English texts; a row shows them in the
// interface language. One line per reason, one column per language in the
// order of TovrelLocale (en, ru, id, cs, de, es, fr, it, nl, pl, pt, sv, tr,
// zh, ja, ko). A reason not listed here keeps its own words.
#include "app/src/l10n/app_strings.h"

#include <array>
#include <iterator>

namespace {

// Both the strings in a row and the entries of kColumns are sized by this number. An initializer
// with too many entries does not compile, but one with too few does: the missing places of a row
// become null pointers, and those of kColumns become the zero value, QLocale::AnyLanguage. A new
// language therefore needs this count raised, an entry in kColumns and a string at the same
// position in every row, all in the same change.
constexpr int kLanguages = 16;
using ReasonRow = std::array<const char*, kLanguages>;

// Column 0 does two jobs: it is the key that systemReason() compares with the incoming text, and
// it is the English output. Rewording it by a single letter stops the row from matching, so it has
// to follow the wording used where the reason arises. Watch the commas when editing: two
// neighbouring literals without one join into a single string, which moves every later language
// one column to the left and leaves a null pointer in the last place, and the compiler accepts it.
constexpr ReasonRow kReasons[] = {
    {"The file system cannot share extents", "Файловая система не поддерживает общие экстенты",
     "Sistem file tidak dapat berbagi extent", "Souborový systém neumí sdílet extenty",
     "Das Dateisystem kann keine Extents teilen", "El sistema de archivos no puede compartir extensiones",
     "Le système de fichiers ne peut pas partager d'extents", "Il file system non può condividere gli extent",
     "Het bestandssysteem kan geen extents delen", "System plików nie obsługuje współdzielenia ekstentów",
     "O sistema de arquivos não pode compartilhar extensões", "Filsystemet kan inte dela extenter",
     "Dosya sistemi kapsamları paylaşamıyor", "文件系统无法共享数据块", "ファイルシステムはエクステントを共有できません",
     "파일 시스템이 익스텐트를 공유할 수 없습니다"},
    {"A hard link cannot join two file systems", "Жёсткая ссылка не может связать две файловые системы",
     "Tautan keras tidak dapat menghubungkan dua sistem file", "Pevný odkaz nemůže spojit dva souborové systémy",
     "Ein Hardlink kann nicht zwei Dateisysteme verbinden", "Un enlace duro no puede unir dos sistemas de archivos",
     "Un lien physique ne peut pas relier deux systèmes de fichiers",
     "Un collegamento fisico non può unire due file system",
     "Een harde koppeling kan geen twee bestandssystemen verbinden",
     "Dowiązanie twarde nie może łączyć dwóch systemów plików", "Um link físico não pode unir dois sistemas de arquivos",
     "En hård länk kan inte förena två filsystem", "Sabit bağlantı iki dosya sistemini birleştiremez",
     "硬链接不能跨越两个文件系统", "ハードリンクは 2 つのファイルシステムをまたげません",
     "하드 링크는 두 파일 시스템을 잇지 못합니다"},
    {"This file system cannot make links", "Эта файловая система не умеет создавать ссылки",
     "Sistem file ini tidak dapat membuat tautan", "Tento souborový systém neumí vytvářet odkazy",
     "Dieses Dateisystem kann keine Verknüpfungen anlegen", "Este sistema de archivos no puede crear enlaces",
     "Ce système de fichiers ne peut pas créer de liens", "Questo file system non può creare collegamenti",
     "Dit bestandssysteem kan geen koppelingen maken", "Ten system plików nie obsługuje dowiązań",
     "Este sistema de arquivos não pode criar links", "Det här filsystemet kan inte skapa länkar",
     "Bu dosya sistemi bağlantı oluşturamıyor", "此文件系统无法创建链接", "このファイルシステムはリンクを作成できません",
     "이 파일 시스템은 링크를 만들 수 없습니다"},
    {"No usable trash folder on this volume", "На этом томе нет пригодной папки корзины",
     "Tidak ada folder tempat sampah yang dapat dipakai di volume ini",
     "Na tomto svazku není použitelná složka koše",
     "Auf diesem Datenträger gibt es keinen nutzbaren Papierkorb-Ordner",
     "No hay ninguna carpeta de papelera utilizable en este volumen", "Aucun dossier de corbeille utilisable sur ce volume",
     "Nessuna cartella del cestino utilizzabile su questo volume", "Geen bruikbare prullenbakmap op dit volume",
     "Brak użytecznego folderu kosza na tym woluminie", "Nenhuma pasta de lixeira utilizável neste volume",
     "Ingen användbar papperskorgsmapp på den här volymen", "Bu birimde kullanılabilir çöp klasörü yok",
     "此卷上没有可用的回收站文件夹", "このボリュームに使用できるゴミ箱フォルダーがありません",
     "이 볼륨에 사용할 수 있는 휴지통 폴더가 없습니다"},
    {"Not a regular file", "Это не обычный файл", "Bukan file biasa", "Nejde o běžný soubor", "Keine reguläre Datei",
     "No es un archivo normal", "Ce n'est pas un fichier ordinaire", "Non è un file normale", "Geen gewoon bestand",
     "To nie jest zwykły plik", "Não é um arquivo comum", "Inte en vanlig fil", "Normal bir dosya değil", "不是普通文件",
     "通常のファイルではありません", "일반 파일이 아닙니다"},
    {"No trash folder on the file's own volume", "На томе этого файла нет папки корзины",
     "Tidak ada folder tempat sampah di volume file ini", "Na svazku souboru není složka koše",
     "Auf dem Datenträger der Datei gibt es keinen Papierkorb-Ordner",
     "No hay carpeta de papelera en el volumen del archivo", "Aucun dossier de corbeille sur le volume du fichier",
     "Nessuna cartella del cestino sul volume del file", "Geen prullenbakmap op het volume van het bestand",
     "Brak folderu kosza na woluminie pliku", "Nenhuma pasta de lixeira no volume do arquivo",
     "Ingen papperskorgsmapp på filens volym", "Dosyanın kendi biriminde çöp klasörü yok",
     "文件所在的卷上没有回收站文件夹", "ファイルのあるボリュームにゴミ箱フォルダーがありません",
     "파일이 있는 볼륨에 휴지통 폴더가 없습니다"},
    {"Too many files of this name in the trash", "В корзине слишком много файлов с таким именем",
     "Terlalu banyak file dengan nama ini di tempat sampah", "V koši je příliš mnoho souborů tohoto jména",
     "Zu viele Dateien dieses Namens im Papierkorb", "Demasiados archivos con este nombre en la papelera",
     "Trop de fichiers de ce nom dans la corbeille", "Troppi file con questo nome nel cestino",
     "Te veel bestanden met deze naam in de prullenbak", "Za dużo plików o tej nazwie w koszu",
     "Arquivos demais com este nome na lixeira", "För många filer med det här namnet i papperskorgen",
     "Çöpte bu adda çok fazla dosya var", "回收站中同名文件过多", "ゴミ箱にこの名前のファイルが多すぎます",
     "휴지통에 이 이름의 파일이 너무 많습니다"},
    {"The trash info names another place", "Сведения корзины указывают другое место",
     "Info tempat sampah menyebut tempat lain", "Informace koše uvádí jiné místo",
     "Die Papierkorb-Information nennt einen anderen Ort", "La información de la papelera indica otro lugar",
     "Les informations de la corbeille indiquent un autre emplacement",
     "Le informazioni del cestino indicano un altro posto", "De prullenbakinformatie noemt een andere plek",
     "Informacje kosza wskazują inne miejsce", "As informações da lixeira indicam outro lugar",
     "Papperskorgens information anger en annan plats", "Çöp bilgisi başka bir yeri gösteriyor", "回收站信息指向其他位置",
     "ゴミ箱の情報が別の場所を示しています", "휴지통 정보가 다른 위치를 가리킵니다"},
    {"The contents differ from the original's", "Содержимое отличается от оригинала", "Isinya berbeda dari aslinya",
     "Obsah se liší od originálu", "Der Inhalt weicht vom Original ab", "El contenido difiere del original",
     "Le contenu diffère de celui de l'original", "Il contenuto è diverso da quello dell'originale",
     "De inhoud wijkt af van het origineel", "Zawartość różni się od oryginału", "O conteúdo difere do original",
     "Innehållet skiljer sig från originalets", "İçerik orijinalinkinden farklı", "内容与原件不同",
     "内容がオリジナルと異なります", "내용이 원본과 다릅니다"},
    {"The file changed since it was listed", "Файл изменился после того, как попал в список",
     "File berubah sejak dicantumkan", "Soubor se od zařazení do seznamu změnil",
     "Die Datei hat sich seit dem Auflisten geändert", "El archivo cambió desde que se listó",
     "Le fichier a changé depuis qu'il a été listé", "Il file è cambiato da quando è stato elencato",
     "Het bestand is gewijzigd sinds het werd vermeld", "Plik zmienił się od czasu umieszczenia na liście",
     "O arquivo mudou desde que foi listado", "Filen har ändrats sedan den listades",
     "Dosya listelendiğinden beri değişti", "文件在列出后已更改", "一覧に載せた後でファイルが変更されました",
     "목록에 오른 뒤 파일이 바뀌었습니다"},
    {"Only identical files can be replaced by links", "Ссылками можно заменить только одинаковые файлы",
     "Hanya file identik yang dapat diganti dengan tautan", "Odkazy lze nahradit jen shodné soubory",
     "Nur identische Dateien können durch Verknüpfungen ersetzt werden",
     "Solo los archivos idénticos pueden sustituirse por enlaces",
     "Seuls les fichiers identiques peuvent être remplacés par des liens",
     "Solo i file identici possono essere sostituiti da collegamenti",
     "Alleen identieke bestanden kunnen door koppelingen worden vervangen",
     "Dowiązaniami można zastąpić tylko identyczne pliki", "Somente arquivos idênticos podem ser substituídos por links",
     "Bara identiska filer kan ersättas med länkar", "Yalnızca özdeş dosyalar bağlantıyla değiştirilebilir",
     "只有相同的文件才能替换为链接", "リンクに置き換えられるのは同一のファイルだけです",
     "동일한 파일만 링크로 바꿀 수 있습니다"},
    // The C library's own texts for the errors a removal or a link meets.
    {"Permission denied", "Отказано в доступе", "Izin ditolak", "Přístup odepřen", "Zugriff verweigert",
     "Permiso denegado", "Permission refusée", "Permesso negato", "Toegang geweigerd", "Brak dostępu",
     "Permissão negada", "Åtkomst nekad", "İzin reddedildi", "权限不够", "アクセスが拒否されました",
     "권한이 거부되었습니다"},
    {"Operation not permitted", "Операция не разрешена", "Operasi tidak diizinkan", "Operace není povolena",
     "Vorgang nicht erlaubt", "Operación no permitida", "Opération non autorisée", "Operazione non consentita",
     "Bewerking niet toegestaan", "Operacja niedozwolona", "Operação não permitida", "Åtgärden är inte tillåten",
     "İşleme izin verilmiyor", "不允许的操作", "操作は許可されていません", "허용되지 않는 작업입니다"},
    {"No such file or directory", "Нет такого файла или каталога", "Tidak ada file atau direktori seperti itu",
     "Soubor nebo adresář neexistuje", "Datei oder Verzeichnis nicht gefunden", "No existe el archivo o el directorio",
     "Aucun fichier ou dossier de ce nom", "File o directory non esistente", "Bestand of map bestaat niet",
     "Nie ma takiego pliku ani katalogu", "Arquivo ou diretório inexistente", "Filen eller katalogen finns inte",
     "Böyle bir dosya ya da dizin yok", "没有那个文件或目录", "そのようなファイルやディレクトリはありません",
     "그런 파일이나 디렉터리가 없습니다"},
    {"Read-only file system", "Файловая система доступна только для чтения", "Sistem file hanya-baca",
     "Souborový systém je jen pro čtení", "Dateisystem ist nur lesbar", "Sistema de archivos de solo lectura",
     "Système de fichiers en lecture seule", "File system di sola lettura", "Alleen-lezen bestandssysteem",
     "System plików tylko do odczytu", "Sistema de arquivos somente leitura", "Skrivskyddat filsystem",
     "Salt okunur dosya sistemi", "只读文件系统", "読み取り専用のファイルシステムです", "읽기 전용 파일 시스템입니다"},
    {"No space left on device", "На устройстве не осталось места", "Tidak ada ruang tersisa di perangkat",
     "Na zařízení není volné místo", "Kein Platz mehr auf dem Gerät", "No queda espacio en el dispositivo",
     "Plus de place sur le périphérique", "Spazio esaurito sul dispositivo", "Geen ruimte meer op het apparaat",
     "Brak miejsca na urządzeniu", "Sem espaço no dispositivo", "Inget utrymme kvar på enheten", "Aygıtta yer kalmadı",
     "设备上没有空间", "デバイスに空き領域がありません", "장치에 남은 공간이 없습니다"},
    {"Invalid cross-device link", "Недопустимая ссылка между устройствами", "Tautan antarperangkat tidak valid",
     "Neplatný odkaz mezi zařízeními", "Ungültige Verknüpfung über Gerätegrenzen", "Enlace entre dispositivos no válido",
     "Lien entre périphériques non valide", "Collegamento tra dispositivi non valido",
     "Ongeldige koppeling tussen apparaten", "Nieprawidłowe dowiązanie między urządzeniami",
     "Link entre dispositivos inválido", "Ogiltig länk mellan enheter", "Aygıtlar arası geçersiz bağlantı",
     "无效的跨设备链接", "デバイスをまたぐ無効なリンクです", "잘못된 장치 간 링크입니다"},
    {"Device or resource busy", "Устройство или ресурс заняты", "Perangkat atau sumber daya sedang sibuk",
     "Zařízení nebo prostředek je zaneprázdněn", "Gerät oder Ressource belegt", "Dispositivo o recurso ocupado",
     "Périphérique ou ressource occupé", "Dispositivo o risorsa occupati", "Apparaat of bron is bezet",
     "Urządzenie lub zasób jest zajęty", "Dispositivo ou recurso ocupado", "Enheten eller resursen är upptagen",
     "Aygıt ya da kaynak meşgul", "设备或资源忙", "デバイスまたはリソースがビジー状態です",
     "장치나 리소스가 사용 중입니다"},
    {"Input/output error", "Ошибка ввода-вывода", "Kesalahan masukan/keluaran", "Chyba vstupu/výstupu",
     "Ein-/Ausgabefehler", "Error de entrada/salida", "Erreur d'entrée/sortie", "Errore di input/output",
     "Invoer-/uitvoerfout", "Błąd wejścia/wyjścia", "Erro de entrada/saída", "In-/utmatningsfel", "Girdi/çıktı hatası",
     "输入/输出错误", "入出力エラーです", "입출력 오류입니다"},
    {"Operation not supported", "Операция не поддерживается", "Operasi tidak didukung", "Operace není podporována",
     "Vorgang nicht unterstützt", "Operación no admitida", "Opération non prise en charge", "Operazione non supportata",
     "Bewerking niet ondersteund", "Operacja nieobsługiwana", "Operação não suportada", "Åtgärden stöds inte",
     "İşlem desteklenmiyor", "不支持的操作", "この操作はサポートされていません", "지원되지 않는 작업입니다"},
    {"File exists", "Файл уже существует", "File sudah ada", "Soubor již existuje", "Datei existiert bereits",
     "El archivo ya existe", "Le fichier existe déjà", "Il file esiste già", "Bestand bestaat al", "Plik już istnieje",
     "O arquivo já existe", "Filen finns redan", "Dosya zaten var", "文件已存在", "ファイルは既に存在します",
     "파일이 이미 있습니다"},
};

// The column of a language: its place in TovrelLocale.
int columnOf(QLocale::Language language) {
  // The position in this list is the column index, so it has to keep the order of the strings in a
  // row. Swapping two entries still compiles but shows each of the two languages the other's
  // words. The key is the QLocale language because that is what the strings object can give
  // through locale(); the country plays no part, so German of Germany and German of Austria both
  // lead to column 4. Being static constexpr, the list is one constant table and is not built
  // again on each call.
  static constexpr QLocale::Language kColumns[kLanguages] = {
      QLocale::English, QLocale::Russian,   QLocale::Indonesian, QLocale::Czech,   QLocale::German, QLocale::Spanish,
      QLocale::French,  QLocale::Italian,   QLocale::Dutch,      QLocale::Polish,  QLocale::Portuguese,
      QLocale::Swedish, QLocale::Turkish,   QLocale::Chinese,    QLocale::Japanese, QLocale::Korean};
  // The index at which the walk stops is the answer. For QLocale::Japanese it passes 0 to 13 and
  // returns 14, the fifteenth string of a row.
  for (int i = 0; i < kLanguages; ++i) {
    if (kColumns[i] == language) return i;
  }
  // A language outside the list is given the English column. For a matched row systemReason() then
  // returns the very words it was handed, so the reader still gets a readable reason and the index
  // stays inside the row.
  return 0;
}

}  // namespace

// Translates by looking up the whole text: the language of this object chooses a column, the
// reason chooses a row, and the string where they cross is the result. With the German strings,
// "File exists" meets column 4 and becomes "Datei existiert bereits". Only constant tables are
// read and the object is not changed. The result does not tell the caller whether a translation
// was found, since an unknown reason comes back in the same way as a translated one.
QString AppStrings::systemReason(const QString& reason) const {
  // The column depends on the strings object and not on the reason, so it is worked out once,
  // before the rows are walked. columnOf() returns either an index of its own list or 0, which
  // keeps the value between 0 and 15, and row[column] below needs no range check.
  const int column = columnOf(locale().language());
  // Rows are tried from top to bottom and the first equal key ends the search. As the English keys
  // all differ, the order of the rows does not affect the result and a new row can go anywhere in
  // the table. A second row with an existing key would never be reached.
  for (const ReasonRow& row : kReasons) {
    // The comparison is exact: case, spaces and punctuation all count, so "Permission denied."
    // with a full stop finds no row. A reason with a file name or an error number added to it does
    // not match either. The key is read as Latin-1, which is right as long as column 0 stays plain
    // ASCII; a curly quote or a dash there would be seen as several characters and the row would
    // stop matching. The translations do hold such characters, and letters far outside Latin-1, so
    // they are decoded as UTF-8.
    if (reason == QLatin1String(row[0])) return QString::fromUtf8(row[column]);
  }
  // Covers every text without a row, including an empty one, which comes back empty. It also
  // covers a C library message that the process locale has already put into another language: it
  // equals no English key, so it is shown as received.
  return reason;
}
