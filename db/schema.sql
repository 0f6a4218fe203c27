-- Gaji.mdb: the payroll database (SQLite).
--
-- The program never creates or alters this structure; db/buat-database.sh (or
-- the sqlite3 command in the README) creates an empty database from this file.
-- Every value is stored as text, exactly as the windows write it. Text keys
-- compare without regard to letter case (COLLATE NOCASE): "k01" and "K01" are
-- one employee number, in the keys, in lookups by key and in the saved queries.
-- Keep one statement per ';' at a line end: the test fixtures split on that.

PRAGMA journal_mode = WAL;

-- Employees, one row per employee number.
CREATE TABLE DataPegawai (
    NoInduk   TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Nama      TEXT,
    Jabatan   TEXT,
    Peringkat TEXT,
    Agama     TEXT,
    JKelamin  TEXT,
    Status    TEXT,
    Anak      TEXT,
    TglMasuk  TEXT
);

-- Positions and the base salary of each grade.
CREATE TABLE Jabatan (
    Peringkat_Gaji TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Jabatan        TEXT,
    Nilai_gaji     TEXT
);

-- Allowances of each grade; Jabatan here is the position allowance amount.
CREATE TABLE Tunjangan (
    Peringkat_Gaji TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Transportasi   TEXT,
    Jabatan        TEXT,
    Perumahan      TEXT
);

-- Regions.
CREATE TABLE Wilayah (
    Kode_Wilayah TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Nama_Wilayah TEXT
);

-- Work units.
CREATE TABLE Unit_Kerja (
    Kode_Unit   TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Nama_UKerja TEXT
);

-- Payroll rows: one per employee number and payroll date.
CREATE TABLE Gaji_Pegawai (
    NoInduk             TEXT NOT NULL COLLATE NOCASE,
    Tanggal             TEXT NOT NULL COLLATE NOCASE,
    NamaPegawai         TEXT,
    Gaji_Dasar          TEXT,
    Indek_GajiDasar     TEXT,
    Iuran_Pensiunan     TEXT,
    Jumlah_Gaji         TEXT,
    Tunjangan_Rumah     TEXT,
    Tunjangan_Transport TEXT,
    Tunjangan_Jabatan   TEXT,
    Premi               TEXT,
    Bahan_Pokok         TEXT,
    Widuan              TEXT,
    Jumlah_Tunjangan    TEXT,
    Dinas               TEXT,
    Zakat               TEXT,
    Qurban              TEXT,
    BTN                 TEXT,
    BRI                 TEXT,
    SP                  TEXT,
    DWanita             TEXT,
    Koperasi            TEXT,
    Lainlain            TEXT,
    JmlPotongan         TEXT,
    JmlTotalGaji        TEXT,
    PRIMARY KEY (NoInduk, Tanggal)
);

-- Accounts: encoded user name, encoded password and the rights string.
-- The program addresses these columns by position, so their order matters.
CREATE TABLE login (
    IdLogin  INTEGER PRIMARY KEY AUTOINCREMENT,
    "User"   TEXT COLLATE NOCASE UNIQUE,
    Sandi    TEXT,
    HakAkses TEXT
);

-- Q1: the base salary of each employee's grade.
CREATE VIEW Q1 AS
    SELECT p.NoInduk AS NoInduk, j.Nilai_gaji AS Nilai_gaji
    FROM DataPegawai AS p
    INNER JOIN Jabatan AS j ON j.Peringkat_Gaji = p.Peringkat COLLATE NOCASE;

-- Q2: the three allowances of each employee's grade.
CREATE VIEW Q2 AS
    SELECT p.NoInduk AS NoInduk, t.Perumahan AS Perumahan,
           t.Transportasi AS Transportasi, t.Jabatan AS Jabatan
    FROM DataPegawai AS p
    INNER JOIN Tunjangan AS t ON t.Peringkat_Gaji = p.Peringkat COLLATE NOCASE;

-- Prefix searches ("like 'text%'", which ignores case) read case-insensitive
-- indexes instead of the whole table; the keys above serve the searches by
-- number.
CREATE INDEX DataPegawai_Nama ON DataPegawai (Nama COLLATE NOCASE);
-- The payroll lookup's search by name, as the register's above.
CREATE INDEX Gaji_Pegawai_NamaPegawai ON Gaji_Pegawai (NamaPegawai COLLATE NOCASE);

-- The employee register's position lookup by name ("like 'text%'") reads a
-- case-insensitive index of the position names; the key serves the lookup by
-- grade.
CREATE INDEX Jabatan_Jabatan ON Jabatan (Jabatan COLLATE NOCASE);
