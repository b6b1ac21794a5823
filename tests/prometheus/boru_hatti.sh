#!/usr/bin/env bash
# Tarvelo as one machine of a fleet, end to end on loopback:
#   tarvelo --penceresiz (free port, a bearer token, 50 processes in /metrics)
#   -> prometheus --enable-feature=agent, scraping every second with the token
#   -> remote write -> prometheus --web.enable-remote-write-receiver
# then the central one is asked what arrived. The README's rules and example
# configurations go through promtool, and so does the program's own output.
#
#   tests/prometheus/boru_hatti.sh TARVELO ORNEKLER_KLASORU
set -uo pipefail

PROGRAM=${1:?tarvelo}
ORNEK=${2:?ornekler/prometheus}
for K in prometheus promtool curl jq python3; do
  if ! command -v "$K" >/dev/null; then
    echo "ATLANDI: $K bulunamadı (Debian: apt-get install prometheus curl jq python3)"
    exit 77
  fi
done

D=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo_prometheus.XXXXXX")
PIDLER=()
# stops the last started first: the agent flushes to a central store that
# still listens, instead of waiting out its flush deadline
bitir() {
  local I
  for ((I = ${#PIDLER[@]} - 1; I >= 0; I--)); do
    kill "${PIDLER[I]}" 2>/dev/null
    wait "${PIDLER[I]}" 2>/dev/null
  done
  rm -rf "$D"
}
trap bitir EXIT

HATA=0
hata() { echo "boru_hatti: HATA: $*" >&2; HATA=1; }
gunlukler() { for G in "$D"/*.gunluk; do echo "--- $G" >&2; tail -n 15 "$G" >&2; done; }

# three ports the system chose as free (bound to 0), released for the programs
read -r P_TARVELO P_MERKEZ P_AJAN < <(python3 -c '
import socket
s = [socket.socket() for _ in range(3)]
for k in s: k.bind(("127.0.0.1", 0))
print(*[k.getsockname()[1] for k in s])
for k in s: k.close()')

BELIRTEC="boru-hatti-$RANDOM$RANDOM"
printf '%s' "$BELIRTEC" > "$D/belirtec"
chmod 600 "$D/belirtec"

# --- the machine
mkdir "$D/makine"
cp "$PROGRAM" "$D/makine/tarvelo"
printf '[http]\nport=%s\nbelirtec=%s\nmetrik_surec=50\n' "$P_TARVELO" "$BELIRTEC" > "$D/makine/tarvelo.ini"
"$D/makine/tarvelo" --penceresiz > "$D/tarvelo.gunluk" 2>&1 &
PIDLER+=($!)

# --- the central store, with the README's rules loaded
cp "$ORNEK/kurallar.yml" "$D/kurallar.yml"
cat > "$D/merkez.yml" <<YML
global:
  evaluation_interval: 1s
rule_files:
  - kurallar.yml
YML
prometheus --config.file="$D/merkez.yml" --storage.tsdb.path="$D/merkez" \
  --web.listen-address="127.0.0.1:$P_MERKEZ" --web.enable-remote-write-receiver > "$D/merkez.gunluk" 2>&1 &
PIDLER+=($!)

# --- the agent: file-based discovery of its one target, the token from a file
cat > "$D/yerel.yml" <<YML
- targets: ['127.0.0.1:$P_TARVELO']
  labels:
    instance: boru-hatti
YML
cat > "$D/ajan.yml" <<YML
global:
  scrape_interval: 1s
  scrape_timeout: 1s
scrape_configs:
  - job_name: tarvelo
    authorization:
      credentials_file: belirtec
    file_sd_configs:
      - files: [yerel.yml]
remote_write:
  - url: http://127.0.0.1:$P_MERKEZ/api/v1/write
    queue_config:
      batch_send_deadline: 1s
YML
prometheus --enable-feature=agent --config.file="$D/ajan.yml" --storage.agent.path="$D/ajan" \
  --storage.remote.flush-deadline=5s \
  --web.listen-address="127.0.0.1:$P_AJAN" > "$D/ajan.gunluk" 2>&1 &
PIDLER+=($!)

# the value of an instant query at the central store, or nothing
sorgu() {
  curl -sf --max-time 5 "http://127.0.0.1:$P_MERKEZ/api/v1/query" --data-urlencode "query=$1" |
    jq -r '.data.result[0].value[1] // empty' 2>/dev/null
}
# waits up to 40 s for a query to give a value
bekle() {
  local SON=$((SECONDS + 40)) V
  while [ $SECONDS -lt $SON ]; do
    V=$(sorgu "$1")
    if [ -n "$V" ]; then echo "$V"; return 0; fi
    sleep 0.5
  done
  return 1
}

# --- the program's own text, before the pipeline has had its first scrape
SON=$((SECONDS + 20))
until curl -sf --max-time 5 -H "Authorization: Bearer $BELIRTEC" "http://127.0.0.1:$P_TARVELO/metrics" -o "$D/metrics.txt"; do
  [ $SECONDS -lt $SON ] || { hata "tarvelo did not answer /metrics"; gunlukler; exit 1; }
  sleep 0.2
done
if ! promtool check metrics < "$D/metrics.txt" > "$D/promtool.txt" 2>&1 || [ -s "$D/promtool.txt" ]; then
  hata "promtool check metrics: $(cat "$D/promtool.txt")"
fi
grep -q '^tarvelo_process_resident_bytes{pid="' "$D/metrics.txt" || hata "metrik_surec=50 lists no process"
KOD=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$P_TARVELO/metrics")
[ "$KOD" = 401 ] || hata "/metrics without the token answered $KOD, not 401"

# --- what arrived at the central store
if CPU=$(bekle 'tarvelo_cpu_usage_ratio{instance="boru-hatti"}'); then
  jq -en --argjson v "$CPU" '$v >= 0 and $v <= 1' > /dev/null || hata "tarvelo_cpu_usage_ratio $CPU is not in 0..1"
  echo "boru_hatti: tarvelo_cpu_usage_ratio $CPU at the central store after $SECONDS s"
else
  hata "tarvelo_cpu_usage_ratio never reached the central store"; gunlukler
fi
TOPLAM=$(curl -sf --max-time 5 -H "Authorization: Bearer $BELIRTEC" "http://127.0.0.1:$P_TARVELO/api/durum" | jq -r '.bellek.toplam')
BELLEK=$(sorgu 'tarvelo_memory_total_bytes')
if ! jq -en --argjson a "${BELLEK:-null}" --argjson b "${TOPLAM:-null}" '$a != null and $a == $b' > /dev/null; then
  hata "tarvelo_memory_total_bytes '$BELLEK' is not bellek.toplam '$TOPLAM' of /api/durum"
fi
if ! bekle 'rate(tarvelo_network_transmit_bytes_total[5s])' > /dev/null; then
  grep -q '^tarvelo_network_transmit_bytes_total{' "$D/metrics.txt" ||
    echo "boru_hatti: this machine shows no network adapter besides loopback" >&2
  hata "rate(tarvelo_network_transmit_bytes_total[5s]) stayed undefined"
fi
UP=$(sorgu 'up{job="tarvelo",instance="boru-hatti"}')
[ "$UP" = 1 ] || hata "up is '$UP', not 1"

# --- what users copy: the rules and both set-ups' configurations
promtool check rules "$ORNEK/kurallar.yml" > "$D/kurallar.txt" 2>&1 || hata "promtool check rules: $(cat "$D/kurallar.txt")"
mkdir "$D/ornek"
cp "$ORNEK"/*.yml "$D/ornek/"
printf 'ornek' > "$D/ornek/tarvelo.belirtec"
for C in merkez.yml ajan.yml; do
  promtool check config "$D/ornek/$C" > "$D/config.txt" 2>&1 || hata "promtool check config $C: $(cat "$D/config.txt")"
done

[ $HATA -eq 0 ] && echo "boru_hatti: tamam ($SECONDS s)"
exit $HATA
