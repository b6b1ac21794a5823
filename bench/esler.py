#!/usr/bin/env python3
"""Tarvelo's running agent side by side with btop and top, and with two floors.

    python3 bench/esler.py BUILD_DIR        (what `make bench-peers` runs)

Starts sleeping processes up to each count (in a PID namespace of its own
when unshare allows it, so that the count is exact), with and without a
short-lived process every 0.3 s, and runs at once, each on a core of its own
and at a 1 s refresh:

  - the agent (`tarvelo --penceresiz`, scraped on /metrics once in each
    second, at a point of it drawn anew each time),
  - btop (under a pseudo-terminal, update_ms = 1000 in a temporary HOME),
  - top (`top -b -d 1`),
  - the floor: esler_taban, each process's stat and statm kept open and read
    with pread once a second,
  - the full floor: esler_taban --tam, the same plus an fstat of each fd
    folder and the machine-wide files.

Each program's processor time over the run (user plus system, every thread
and child) divided by the samples taken gives ms per sample; each cell is the
median of the repeats, with their range. Processor time comes from a cpuacct
cgroup per program where one can be made (nanoseconds, and it keeps the time
of threads that ended); otherwise from utime+stime+cutime+cstime in
/proc/PID/stat, whose 10 ms ticks blur the smallest counts.

Environment:
  ESLER_SURE      seconds measured per run (default 30)
  ESLER_TEKRAR    runs per cell, the median is shown (default 3)
  ESLER_SAYILAR   process counts (default 6,220,1230,3200); the smallest runs
                  only without new processes
  ESLER_ISINMA    seconds each run waits before measuring (default 3)
  ESLER_CEKIRDEKLER  five cores for the measured programs, e.g. 10,11,12,13,14
                  (default: the last five this process may use; the spawner
                  keeps the rest)
"""
import fcntl
import json
import os
import pty
import random
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
import urllib.request

PROGRAMLAR = ["tarvelo", "btop", "top", "taban", "tam_taban"]
ADLAR = {
    "tarvelo": "Tarvelo agent",
    "btop": "btop",
    "top": "top",
    "taban": "floor: stat and statm kept open, pread",
    "tam_taban": "floor plus the fd folder's fstat and the machine-wide files",
}
YENI_ARALIK = 0.3  # seconds between two short-lived processes
KUCUK_SAYI = 50  # the fixed-cost target applies to the smallest count up to this
ALTINDA_KALAN = 6  # the spawner (PID 1 of the namespace) and the five measured programs


def ortam_sayi(ad, varsayilan):
    deger = os.environ.get(ad, "")
    try:
        return float(deger) if deger else varsayilan
    except ValueError:
        sys.exit(f"esler: {ad}={deger!r} is no number")


def surec_sayisi():
    return sum(1 for ad in os.listdir("/proc") if ad.isdigit())


def stat_suresi(pid):
    """utime+stime+cutime+cstime in seconds, from /proc/PID/stat."""
    with open(f"/proc/{pid}/stat", "rb") as dosya:
        alanlar = dosya.read().rsplit(b")", 1)[1].split()
    return sum(int(alanlar[i]) for i in (11, 12, 13, 14)) / os.sysconf("SC_CLK_TCK")


class Sayac:
    """The processor time of one program: a cgroup of its own, else /proc/PID/stat."""

    def __init__(self, ad):
        self.yol = None
        self.v2 = False
        # PID 1 in every namespace: a random part keeps two runs, or a stale group, apart
        adi = f"tarvelo_esler_{os.urandom(4).hex()}_{ad}"
        # cgroup v1's cpuacct hierarchy, else the unified one (v2)
        for kok, v2, isaret in (("/sys/fs/cgroup/cpuacct", False, "cpuacct.usage"),
                                ("/sys/fs/cgroup", True, "cgroup.controllers")):
            if not os.path.exists(os.path.join(kok, isaret)):
                continue
            try:
                os.mkdir(os.path.join(kok, adi))
                self.yol, self.v2 = os.path.join(kok, adi), v2
                break
            except OSError:
                continue

    def kat(self, pid):
        if self.yol is None:
            return
        try:
            with open(os.path.join(self.yol, "cgroup.procs"), "w") as dosya:
                dosya.write(str(pid))
        except OSError:
            self.kaldir()

    def saniye(self, pid):
        if self.yol is None:
            return stat_suresi(pid)
        if self.v2:
            with open(os.path.join(self.yol, "cpu.stat")) as dosya:
                for satir in dosya:
                    if satir.startswith("usage_usec "):
                        return int(satir.split()[1]) / 1e6
            raise OSError("cpu.stat without usage_usec")
        with open(os.path.join(self.yol, "cpuacct.usage")) as dosya:
            return int(dosya.read()) / 1e9

    def kaldir(self):
        if self.yol is not None:
            for _ in range(50):
                try:
                    os.rmdir(self.yol)
                    break
                except FileNotFoundError:
                    break
                except OSError:
                    time.sleep(0.1)
            self.yol = None


def bos_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Kosu:
    """One run: every program started, measured over ESLER_SURE seconds, stopped."""

    def __init__(self, ayar, gecici):
        self.ayar = ayar
        self.gecici = gecici
        self.surecler = {}
        self.sayaclar = {}
        self.bitti = threading.Event()
        self.kazima_hatasi = 0
        self.kazima = 0

    def baslat(self, ad, komut, **ek):
        sayac = Sayac(ad)
        surec = subprocess.Popen(komut, **ek)
        sayac.kat(surec.pid)
        self.surecler[ad] = surec
        self.sayaclar[ad] = sayac
        return surec

    def btop_baslat(self, cekirdek, ortam):
        ana, yan = pty.openpty()
        fcntl.ioctl(yan, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 180, 0, 0))
        # setsid -c makes the terminal btop's own (and execs in place: the PID stays btop's)
        self.baslat("btop", ["setsid", "-c", "taskset", "-c", str(cekirdek), "btop"], stdin=yan,
                    stdout=yan, stderr=yan, env=ortam, close_fds=True)
        os.close(yan)

        def bosalt():  # btop stops drawing, and sampling, once the terminal's buffer is full
            while True:
                try:
                    if not os.read(ana, 65536):
                        break
                except OSError:
                    break
            os.close(ana)

        threading.Thread(target=bosalt, daemon=True).start()

    def kazi(self, port):
        # One scrape in each second, at a point of it drawn anew each time: a
        # fleet's scraper keeps a phase of its own, which can fall anywhere in
        # the agent's second, and a scrape right after a sample finds the
        # caches that sample warmed (a third cheaper here than one half a
        # second later). A fixed phase would give each run one draw of that.
        adres = f"http://127.0.0.1:{port}/metrics"
        zar = random.Random(port)
        dilim = time.monotonic()
        while not self.bitti.is_set():
            self.bitti.wait(max(0.0, dilim + zar.random() - time.monotonic()))
            if self.bitti.is_set():
                break
            try:
                with urllib.request.urlopen(adres, timeout=2) as yanit:
                    yanit.read()
                self.kazima += 1
            except OSError:
                self.kazima_hatasi += 1
            dilim += 1.0

    def calistir(self):
        ayar, cekirdek = self.ayar, self.ayar["cekirdekler"]
        ortam = dict(os.environ, HOME=self.gecici["ev"], TERM="xterm-256color", LANG="C.UTF-8",
                     LC_ALL="C.UTF-8", XDG_CONFIG_HOME=os.path.join(self.gecici["ev"], ".config"))
        ortam.pop("DISPLAY", None)
        ortam.pop("WAYLAND_DISPLAY", None)
        self.gunluk = open(os.path.join(self.gecici["ajan"], "stderr"), "w+b")
        sessiz = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.gunluk)
        port = bos_port()
        with open(os.path.join(self.gecici["ajan"], "tarvelo.ini"), "w") as ini:
            ini.write(f"[genel]\nyenile_ms = 1000\n[http]\netkin = 1\nbag = 127.0.0.1\nport = {port}\n")
        try:
            self.baslat("tarvelo", ["taskset", "-c", str(cekirdek[0]),
                                    os.path.join(self.gecici["ajan"], "tarvelo"), "--penceresiz"],
                        env=ortam, **sessiz)
            self.btop_baslat(cekirdek[1], ortam)
            self.baslat("top", ["taskset", "-c", str(cekirdek[2]), "top", "-b", "-d", "1"], env=ortam,
                        **sessiz)
            self.baslat("taban", ["taskset", "-c", str(cekirdek[3]), ayar["taban"]], **sessiz)
            self.baslat("tam_taban", ["taskset", "-c", str(cekirdek[4]), ayar["taban"], "--tam"], **sessiz)

            # the agent answers before the clock starts, so no run measures its start
            son = time.monotonic() + 15
            while True:
                try:
                    with urllib.request.urlopen(f"http://127.0.0.1:{port}/metrics", timeout=1) as y:
                        y.read()
                    break
                except OSError:
                    if time.monotonic() > son or self.surecler["tarvelo"].poll() is not None:
                        raise RuntimeError("the agent does not answer on /metrics: " + self.hata("tarvelo"))
                    time.sleep(0.1)
            kazici = threading.Thread(target=self.kazi, args=(port,), daemon=True)
            kazici.start()
            time.sleep(ayar["isinma"])

            self.canli_mi()
            bas = {ad: self.sayaclar[ad].saniye(s.pid) for ad, s in self.surecler.items()}
            bas_stat = {ad: stat_suresi(s.pid) for ad, s in self.surecler.items()}
            bas_zaman = time.monotonic()
            time.sleep(ayar["sure"] / 2)
            sayi = surec_sayisi()
            time.sleep(ayar["sure"] / 2)
            self.canli_mi()
            son = {ad: self.sayaclar[ad].saniye(s.pid) for ad, s in self.surecler.items()}
            son_stat = {ad: stat_suresi(s.pid) for ad, s in self.surecler.items()}
            ornek = (time.monotonic() - bas_zaman) / 1.0
            self.bitti.set()
            kazici.join()
            sonuc = {ad: (son[ad] - bas[ad]) * 1000 / ornek for ad in self.surecler}
            # the same from /proc/PID/stat, kept in the JSON as a check of the cgroup's figure
            stat_sonuc = {ad: (son_stat[ad] - bas_stat[ad]) * 1000 / ornek for ad in self.surecler}
            return sonuc, stat_sonuc, sayi, self.kazima_hatasi
        finally:
            self.bitti.set()
            self.durdur()

    def hata(self, ad):
        surec = self.surecler[ad]
        if surec.poll() is None:
            return "(still running)"
        self.gunluk.seek(0)
        metin = self.gunluk.read().decode(errors="replace").strip()
        return f"exit status {surec.returncode}" + (f"; standard error: {metin}" if metin else "")

    def canli_mi(self):
        for ad, surec in self.surecler.items():
            if surec.poll() is not None:
                raise RuntimeError(f"{ad} ended during the run: {self.hata(ad)}")

    def durdur(self):
        for surec in self.surecler.values():
            if surec.poll() is None:
                surec.terminate()
        for surec in self.surecler.values():
            try:
                surec.wait(timeout=5)
            except subprocess.TimeoutExpired:
                surec.kill()
                surec.wait()
        for sayac in self.sayaclar.values():
            sayac.kaldir()
        self.gunluk.close()


class Uyuyanlar:
    """Sleeping processes, and a short-lived one every 0.3 s while asked."""

    def __init__(self):
        self.surecler = []
        self.yeni = threading.Event()
        self.son = threading.Event()
        self.dogan = 0
        threading.Thread(target=self.dogur, daemon=True).start()

    def tamamla(self, toplam):
        hedef = max(0, toplam - ALTINDA_KALAN - (surec_sayisi() - 1 - len(self.surecler)))
        while len(self.surecler) > hedef:
            surec = self.surecler.pop()
            surec.kill()
            surec.wait()
        while len(self.surecler) < hedef:
            self.surecler.append(subprocess.Popen(["sleep", "infinity"], stdin=subprocess.DEVNULL,
                                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    def dogur(self):
        while not self.son.is_set():
            if not self.yeni.wait(0.5):
                continue
            pid = os.posix_spawn("/bin/true", ["true"], os.environ)
            os.waitpid(pid, 0)
            self.dogan += 1
            self.son.wait(YENI_ARALIK)

    def bitir(self):
        self.son.set()
        self.tamamla(0)


def sutunlari(sayilar):
    """(count, new processes) of every cell; the smallest count alone runs only at rest."""
    return [(n, False) for n in sayilar] + [(n, True) for n in sayilar
                                            if n != min(sayilar) or n > KUCUK_SAYI]


def cekirdekleri_sec():
    izinli = sorted(os.sched_getaffinity(0))
    deger = os.environ.get("ESLER_CEKIRDEKLER", "")
    if deger:
        try:
            secilen = [int(c) for c in deger.split(",")]
        except ValueError:
            sys.exit(f"esler: ESLER_CEKIRDEKLER={deger!r} is no list of cores")
    else:
        secilen = izinli[-5:]
    if len(secilen) != 5 or len(set(secilen)) != 5 or not set(secilen) <= set(izinli):
        sys.exit(f"esler: five different cores of {izinli} are needed, got {secilen}")
    kalan = [c for c in izinli if c not in secilen]
    if not kalan:
        sys.exit("esler: no core is left for the spawner; six cores are needed")
    return secilen, kalan


def yuzde_aralik(degerler):
    orta = statistics.median(degerler)
    if len(degerler) == 1:
        return orta, f"{orta:.2f}"
    return orta, f"{orta:.2f} ({min(degerler):.2f}–{max(degerler):.2f})"


def tablo_yaz(sonuclar, sayilar, ad_ns):
    sutunlar = sutunlari(sayilar)
    basliklar = [f"{n:,}" + (" + new" if yeni else "") for n, yeni in sutunlar]
    satirlar = [["processes seen"] + [str(round(statistics.median(sonuclar[s]["sayi"]))) for s in sutunlar]]
    ortalar = {}
    for ad in PROGRAMLAR:
        satir = [ADLAR[ad]]
        for s in sutunlar:
            orta, metin = yuzde_aralik([k[ad] for k in sonuclar[s]["ms"]])
            ortalar[(ad, s)] = orta
            satir.append(metin)
        satirlar.append(satir)

    def oran(ust, alt):
        return ["—" if ortalar[(alt, s)] <= 0 else f"{ortalar[(ust, s)] / ortalar[(alt, s)]:.2f}×" for s in sutunlar]

    satirlar.append(["btop / Tarvelo (times ahead)"] + oran("btop", "tarvelo"))
    satirlar.append(["top / Tarvelo"] + oran("top", "tarvelo"))
    satirlar.append(["Tarvelo / floor"] + oran("tarvelo", "taban"))
    satirlar.append(["Tarvelo / full floor"] + oran("tarvelo", "tam_taban"))

    print("\nprocessor ms per sample, median of the runs (range), at a 1 s refresh:\n")
    print("| | " + " | ".join(basliklar) + " |")
    print("|---|" + "---|" * len(basliklar))
    for satir in satirlar:
        print("| " + " | ".join(satir) + " |")
    print(f"\n(processor time from {ad_ns})\n")

    print("targets:")
    for s, baslik in zip(sutunlar, basliklar):
        if s[0] == min(sayilar) and s[0] <= KUCUK_SAYI:
            continue
        kat = ortalar[("btop", s)] / ortalar[("tarvelo", s)] if ortalar[("tarvelo", s)] > 0 else float("inf")
        print(f"  {'met' if kat >= 2 else 'MISSED':6}  ≥ 2× ahead of btop at {baslik}: {kat:.2f}×")
    kucuk = (min(sayilar), False)
    if kucuk[0] > KUCUK_SAYI:
        return
    tam = ortalar[("tam_taban", kucuk)]
    ajan = ortalar[("tarvelo", kucuk)]
    print(f"  {'met' if ajan <= 1.5 * tam else 'MISSED':6}  ≤ 1.5× the full floor at {min(sayilar)} processes: "
          f"{ajan:.2f} ms against {tam:.2f} ms ({ajan / tam if tam > 0 else float('inf'):.2f}×)")


def ic(insa):
    sure = ortam_sayi("ESLER_SURE", 30)
    tekrar = int(ortam_sayi("ESLER_TEKRAR", 3))
    isinma = ortam_sayi("ESLER_ISINMA", 3)
    try:
        sayilar = sorted({int(n) for n in os.environ.get("ESLER_SAYILAR", "6,220,1230,3200").split(",")})
    except ValueError:
        sys.exit("esler: ESLER_SAYILAR is a comma-separated list of process counts")
    if sure <= 0 or tekrar < 1 or isinma < 0 or not sayilar:
        sys.exit("esler: ESLER_SURE and ESLER_TEKRAR must be positive")
    secilen, kalan = cekirdekleri_sec()
    os.sched_setaffinity(0, kalan)  # the spawner, its sleepers and its short-lived processes

    ajan = os.path.join(insa, "tarvelo")
    taban = os.path.join(insa, "bench", "esler_taban")
    for yol in (ajan, taban):
        if not os.access(yol, os.X_OK):
            sys.exit(f"esler: {yol} is missing; `make bench-peers` builds it")
    for arac in ("btop", "top", "taskset"):
        if shutil.which(arac) is None:
            sys.exit(f"esler: {arac} is missing; `make bench-peers` installs it (.ci/kur esler)")

    kok = tempfile.mkdtemp(prefix="tarvelo-esler-")
    gecici = {"ev": os.path.join(kok, "ev"), "ajan": os.path.join(kok, "ajan")}
    os.makedirs(os.path.join(gecici["ev"], ".config", "btop"))
    os.makedirs(gecici["ajan"])
    with open(os.path.join(gecici["ev"], ".config", "btop", "btop.conf"), "w") as conf:
        conf.write("update_ms = 1000\n")
    # a copy with its own INI beside it: an INI next to the built program, or
    # the user's own, would otherwise win and could take a port in use
    shutil.copy2(ajan, os.path.join(gecici["ajan"], "tarvelo"))
    ayar = {"sure": sure, "isinma": isinma, "cekirdekler": secilen, "taban": taban}

    sutunlar = sutunlari(sayilar)
    tahmin = len(sutunlar) * tekrar * (sure + isinma + 3)
    print(f"esler: {len(sutunlar)} cells × {tekrar} runs × {sure:g} s (about {tahmin / 60:.0f} min); "
          f"measured on cores {secilen} (Tarvelo, btop, top, floor, full floor), spawner on {kalan}",
          flush=True)
    deneme = Sayac("deneme")
    ad_ns = "a cgroup per program" if deneme.yol else "/proc/PID/stat (10 ms ticks)"
    deneme.kaldir()

    uyuyanlar = Uyuyanlar()
    sonuclar = {}
    basla = time.monotonic()
    try:
        for n in sayilar:
            uyuyanlar.tamamla(n)
            for yeni in (False, True):
                if (n, yeni) not in sutunlar:
                    continue
                if yeni:
                    uyuyanlar.yeni.set()
                else:
                    uyuyanlar.yeni.clear()
                hucre = sonuclar.setdefault((n, yeni), {"ms": [], "ms_stat": [], "sayi": []})
                for k in range(tekrar):
                    ms, ms_stat, sayi, hata = Kosu(ayar, gecici).calistir()
                    hucre["ms"].append(ms)
                    hucre["ms_stat"].append(ms_stat)
                    hucre["sayi"].append(sayi)
                    print(f"  {n:>5}{' + new' if yeni else '      '} run {k + 1}: {sayi} processes, "
                          + ", ".join(f"{ad} {ms[ad]:.2f}" for ad in PROGRAMLAR)
                          + (f", {hata} failed scrapes" if hata else ""), flush=True)
            uyuyanlar.yeni.clear()
    finally:
        uyuyanlar.bitir()
        shutil.rmtree(kok, ignore_errors=True)

    tablo_yaz(sonuclar, sayilar, ad_ns)
    dosya = os.path.join(insa, "esler.json")
    with open(dosya, "w") as cikti:
        json.dump([{"surec": n, "yeni": yeni, **v} for (n, yeni), v in sonuclar.items()], cikti, indent=1)
    print(f"\nwhole run {time.monotonic() - basla:.0f} s; every run's figures in {dosya}")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--ic":
        ic(sys.argv[2])
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    komut = [sys.executable, os.path.abspath(__file__), "--ic", os.path.abspath(sys.argv[1])]
    if shutil.which("unshare") and subprocess.run(["unshare", "-fp", "--mount-proc", "true"],
                                                  stderr=subprocess.DEVNULL).returncode == 0:
        komut = ["unshare", "-fp", "--mount-proc"] + komut
    else:
        print("esler: no PID namespace of our own (unshare -fp needs root): "
              "the counts include the machine's own processes and are approximate", flush=True)
    try:
        sys.exit(subprocess.run(komut).returncode)
    except KeyboardInterrupt:
        sys.exit(130)


if __name__ == "__main__":
    main()
