#!/usr/bin/env bash
# End-to-end check of the Windows build under Wine: tarvelo.exe --penceresiz
# on a free port, /api/durum and /metrics (with a bearer token) fetched and
# checked from Linux, a second instance on the same port reporting Windows'
# "address in use" (10048) and exiting 1, a clean stop of the first by
# closing its standard input, and one by Ctrl+C.
#
#   tests/windows/uctan_uca.sh BUILD_DIR     (WINEPREFIX set by the caller)
set -euo pipefail

INSA=$(cd "${1:?build folder}" && pwd)
KAYNAK=$(cd "$(dirname "$0")/../.." && pwd)
D="$INSA/uctan_uca"
rm -rf "$D"
mkdir -p "$D"
cp "$INSA/tarvelo.exe" "$D/"
cp -r "$KAYNAK/web" "$D/web"

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
BELIRTEC="uctan-uca-$RANDOM$RANDOM"
printf '[genel]\nyenile_ms=250\n[http]\netkin=1\nbag=127.0.0.1\nport=%s\nbelirtec=%s\nmetrik_surec=5\n' "$PORT" "$BELIRTEC" \
  > "$D/tarvelo.ini"

HATA=0
hata() { echo "uctan_uca: HATA: $*" >&2; HATA=1; }

# starts one instance in $D with standard input on a FIFO held open by fd $2
baslat() {  # baslat AD FD
  local AD=$1 FD=$2
  mkfifo "$D/$AD.girdi"
  ( cd "$D" && exec wine tarvelo.exe --penceresiz < "$AD.girdi" > "$AD.cikti" 2> "$AD.hata" ) &
  eval "PID_$AD=$!"
  eval "exec $FD>\"\$D/\$AD.girdi\""
}

# waits until the instance's standard output holds a line matching $2
satir_bekle() {  # satir_bekle AD DESEN
  for _ in $(seq 1 600); do
    if grep -q -- "$2" "$D/$1.cikti" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  return 1
}

# closes the instance's input and waits for its exit code
durdur() {  # durdur AD FD
  local AD=$1 FD=$2 PID
  eval "PID=\$PID_$AD"
  eval "exec $FD>&-"
  for _ in $(seq 1 300); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PID" 2>/dev/null; then
    hata "$AD did not stop within 30 s of its input closing"
    kill "$PID" 2>/dev/null || true
    return
  fi
  local KOD=0
  wait "$PID" || KOD=$?
  [ "$KOD" -eq 0 ] || hata "$AD ended with exit code $KOD"
}

baslat bir 7
if ! satir_bekle bir "http://127.0.0.1:$PORT/"; then
  hata "the listener did not report http://127.0.0.1:$PORT/"; cat "$D/bir.cikti" "$D/bir.hata" >&2 || true
fi

YETKI="Authorization: Bearer $BELIRTEC"
curl -sf --max-time 20 -H "$YETKI" "http://127.0.0.1:$PORT/api/durum" -o "$D/durum.json" || hata "/api/durum could not be fetched"
if [ -s "$D/durum.json" ]; then
  python3 - "$D/durum.json" <<'PY' || HATA=1
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
sorunlar = []
if d.get("surum") != 1: sorunlar.append("surum is not 1")
if not any(k.get("kok") == "C:\\" and k.get("toplam", 0) > 0 for k in d.get("diskler", [])):
    sorunlar.append("no ready C:\\ in diskler: %r" % d.get("diskler"))
surecler = d.get("surecler", [])
adlar = [s.get("ad", "").lower() for s in surecler]
for beklenen in ("tarvelo.exe", "services.exe"):
    if beklenen not in adlar: sorunlar.append("%s missing from surecler %r" % (beklenen, adlar))
if len(surecler) < 50 and d.get("surec_sayisi") != len(surecler):
    sorunlar.append("surec_sayisi %r but %d processes listed" % (d.get("surec_sayisi"), len(surecler)))
if d.get("is_parcacigi_sayisi", 0) < len(surecler): sorunlar.append("fewer threads than processes")
if not d.get("bilgisayar"): sorunlar.append("bilgisayar is empty")
if d.get("islemci", {}).get("sayi", 0) < 1: sorunlar.append("islemci.sayi below 1")
if d.get("bellek", {}).get("toplam", 0) <= 0: sorunlar.append("bellek.toplam is 0")
for s in sorunlar: print("uctan_uca: HATA: /api/durum: " + s, file=sys.stderr)
print("uctan_uca: /api/durum: %d processes, %d volumes, %d adapters" %
      (len(surecler), len(d.get("diskler", [])), len(d.get("ag", {}).get("bagdastiricilar", []))))
sys.exit(1 if sorunlar else 0)
PY
fi

# /metrics: the Windows figures in the exposition format, behind the token
KOD=$(curl -s --max-time 20 -o /dev/null -w '%{http_code}' "http://127.0.0.1:$PORT/metrics")
[ "$KOD" = 401 ] || hata "/metrics without the token answered $KOD, not 401"
if curl -sf --max-time 20 -H "$YETKI" "http://127.0.0.1:$PORT/metrics" -o "$D/metrics.txt"; then
  for AILE in tarvelo_cpu_usage_ratio 'tarvelo_filesystem_size_bytes{root="C:\\",' tarvelo_memory_total_bytes \
              'tarvelo_filesystem_free_bytes{root="C:\\",' 'tarvelo_network_info{device="' \
              tarvelo_network_receive_bytes_total tarvelo_process_resident_bytes tarvelo_sample_duration_seconds; do
    grep -qF "$AILE" "$D/metrics.txt" || hata "/metrics has no $AILE"
  done
  grep -q '^tarvelo_memory_total_bytes [1-9]' "$D/metrics.txt" || hata "/metrics: tarvelo_memory_total_bytes is 0"
  if command -v promtool > /dev/null; then
    promtool check metrics < "$D/metrics.txt" > "$D/promtool.txt" 2>&1 && [ ! -s "$D/promtool.txt" ] ||
      hata "promtool check metrics: $(cat "$D/promtool.txt")"
  fi
  echo "uctan_uca: /metrics: $(grep -c '^tarvelo_' "$D/metrics.txt") series"
  grep '^tarvelo_network_info{' "$D/metrics.txt" | sed 's/^/uctan_uca: /'
else
  hata "/metrics could not be fetched"
fi

# a second instance on the same port: the bind fails with Windows' own
# number, on standard error, and the program exits 1 by itself
baslat iki 8
for _ in $(seq 1 300); do kill -0 "$PID_iki" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$PID_iki" 2>/dev/null; then
  hata "the second instance did not exit within 30 s"; kill "$PID_iki" 2>/dev/null || true
fi
KOD=0; wait "$PID_iki" || KOD=$?
exec 8>&-
if grep -q "bağlanamadı (hata 10048)" "$D/iki.hata"; then
  echo "uctan_uca: second instance: $(grep "bağlanamadı" "$D/iki.hata" | tr -d '\r' | head -1)"
else
  hata "the second instance did not report error 10048: $(cat "$D/iki.cikti" "$D/iki.hata")"
fi
[ "$KOD" -eq 1 ] || hata "the second instance ended with exit code $KOD, not 1"
# the first one still serves
curl -sf --max-time 20 -H "$YETKI" "http://127.0.0.1:$PORT/api/durum" -o /dev/null || hata "the first instance stopped serving"
durdur bir 7

# the console's Ctrl+C (Wine turns SIGINT into CTRL_C_EVENT) stops it cleanly
# too; its input is the null device, which never ends
( cd "$D" && exec wine tarvelo.exe --penceresiz < /dev/null > uc.cikti 2> uc.hata ) &
PID_UC=$!
if satir_bekle uc "http://127.0.0.1:$PORT/"; then
  kill -INT "$PID_UC"
  for _ in $(seq 1 300); do kill -0 "$PID_UC" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$PID_UC" 2>/dev/null; then
    hata "Ctrl+C did not stop the program within 30 s"; kill "$PID_UC" 2>/dev/null || true
  else
    KOD=0; wait "$PID_UC" || KOD=$?
    [ "$KOD" -eq 0 ] || hata "after Ctrl+C the exit code is $KOD"
  fi
else
  hata "the third instance did not listen: $(cat "$D/uc.cikti")"; kill "$PID_UC" 2>/dev/null || true
fi

if [ "$HATA" -eq 0 ]; then echo "uctan_uca: tamam"; fi
exit "$HATA"
