#!/usr/bin/env bash
# cmake --install into a temporary DESTDIR under a prefix nothing else uses,
# then the installed tarvelo: every file in its place, --durum prints the
# status document, and --penceresiz serves the web folder installed under
# share (marked here, so only that copy can answer).
#
#   kurulum_test.sh BUILD_FOLDER pencere|penceresiz
set -euo pipefail
INSA=$1
TUR=$2
KOK=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo_kurulum.XXXXXX")
PID=
temizle() {
  if [ -n "$PID" ]; then kill -9 "$PID" 2>/dev/null || true; fi
  rm -rf "$KOK"
}
trap temizle EXIT
hata() { echo "HATA: $*" >&2; exit 1; }

ONEK=/opt/tarvelo-kurulum-denemesi
DESTDIR=$KOK cmake --install "$INSA" --prefix "$ONEK" > "$KOK/kurulum.log" || { cat "$KOK/kurulum.log"; hata "cmake --install"; }
D=$KOK$ONEK

DOSYALAR=(bin/tarvelo share/tarvelo/web/index.html share/tarvelo/web/gomulu.html share/tarvelo/web/tarvelo.js
  share/man/man1/tarvelo.1.gz lib/systemd/system/tarvelo.service lib/systemd/user/tarvelo.service)
if [ "$TUR" = pencere ]; then
  DOSYALAR+=(share/doc/tarvelo/tarvelo.ini.example share/applications/org.tarvelo.tarvelo.desktop
    share/icons/hicolor/scalable/apps/org.tarvelo.tarvelo.svg share/metainfo/org.tarvelo.tarvelo.metainfo.xml)
else
  DOSYALAR+=(share/doc/tarvelo-penceresiz/tarvelo.ini.example)
fi
for F in "${DOSYALAR[@]}"; do [ -f "$D/$F" ] || hata "kurulmadı: $F"; done
[ -x "$D/bin/tarvelo" ] || hata "bin/tarvelo çalıştırılamaz"
grep -qx "ExecStart=$ONEK/bin/tarvelo --penceresiz" "$D/lib/systemd/system/tarvelo.service" || hata "ExecStart yanlış"
[ ! -e "$D/bin/web" ] || hata "bin/web kuruldu"

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
BELGE=$("$D/bin/tarvelo" --durum)
case $BELGE in '{"surum":1,'*'}') ;; *) hata "--durum: ${BELGE:0:200}" ;; esac

# the installed index.html, marked so that no other copy can pass for it
ISARET="<!-- kurulum denemesi $$ -->"
echo "$ISARET" >> "$D/share/tarvelo/web/index.html"
# port 0: the system picks a free port, and the status line names it
printf '[http]\nport = 0\n' > "$D/bin/tarvelo.ini"
"$D/bin/tarvelo" --penceresiz > "$KOK/cikti" 2> "$KOK/hata" &
PID=$!
for _ in $(seq 400); do [ "$(wc -l < "$KOK/cikti")" -ge 1 ] && break; sleep 0.05; done
ADRES=$(head -1 "$KOK/cikti")
case $ADRES in http://127.0.0.1:[1-9]*/) ;; *) hata "dinleyici başlamadı: $(cat "$KOK/cikti" "$KOK/hata")" ;; esac
SAYFA=$(curl -sS --max-time 10 "$ADRES")
case $SAYFA in *"$ISARET"*) ;; *) hata "/ share altındaki web klasöründen gelmedi: ${SAYFA:0:200}" ;; esac
kill -TERM "$PID"
wait "$PID" || hata "--penceresiz SIGTERM ile temiz bitmedi"
PID=
echo "kurulum: $D çalışıyor"
