#!/usr/bin/env bash
# A screenshot of each tab of tarvelo.exe under Wine, into the build folder:
# Xvfb with Wine's own desktop window (bare Xvfb has no window manager, so
# windows would get no frames). Each shot waits until the window has drawn
# its contents, at most 30 s; a shot that cannot be made is reported, not
# failed. The window failing to start is an error.
#
#   tests/windows_pencere/ekran_goruntuleri.sh BUILD_WIN   (WINEPREFIX set by the caller)
set -uo pipefail
INSA=$(cd "$1" && pwd)
D=$(mktemp -d)
trap 'rm -rf "$D"' EXIT
cp "$INSA/tarvelo.exe" "$D/"
cp -r "$INSA/web" "$D/" 2>/dev/null || true
printf '[genel]\nyenile_ms=500\n[http]\nport=0\n' > "$D/tarvelo.ini"

# the window needs the X driver here; the tests run with the null driver
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f > /dev/null 2>&1
HATA=0
for SEKME in ${EKRAN_SEKMELERI:-genel surecler ag diskler}; do
  CIKTI=$INSA/ekran_$SEKME.png
  rm -f "$CIKTI"
  timeout 90 xvfb-run -a -s "-screen 0 1280x800x24" bash ${EKRAN_IZ:+-x} -c '
    D=$1 SEKME=$2 CIKTI=$3
    cd "$D"
    wine explorer /desktop=tarvelo,1280x800 tarvelo.exe --sekme=$SEKME > /dev/null 2>&1 &
    MASA=$!
    # drawn: the header, the tabs and the contents give many colours; one
    # more shot a second later carries at least one refresh
    for _ in $(seq 1 60); do
      if import -window root "$D/ara.png" 2> /dev/null &&
         [ "$(convert "$D/ara.png" -format %k info: 2> /dev/null || echo 0)" -gt 40 ]; then
        sleep 1; import -window root "$CIKTI" 2> /dev/null; break
      fi
      kill -0 $MASA 2> /dev/null || exit 3
      sleep 0.5
    done
    wine taskkill /im tarvelo.exe > /dev/null 2>&1
    for _ in $(seq 1 20); do kill -0 $MASA 2> /dev/null || break; sleep 0.25; done
    kill $MASA 2> /dev/null
    [ -s "$CIKTI" ]
  ' _ "$D" "$SEKME" "$CIKTI"
  case $? in
    0) echo "ekran_goruntuleri: $CIKTI" ;;
    3) echo "ekran_goruntuleri: HATA: the window did not start ($SEKME)"; HATA=1 ;;
    *) echo "ekran_goruntuleri: no screenshot of $SEKME (Xvfb or the capture failed)" ;;
  esac
done
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f > /dev/null 2>&1
exit $HATA
