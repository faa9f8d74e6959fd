-- Demo database of the simulated midrange host: the tables of the host
-- database and a small set of libraries, files, members, views and users
-- with which every transfer of Ferrovex can be shown.
--
-- Build a database from it with `hostsim_db create FILE` (emu5250 does so
-- by itself when its host database does not exist yet), or by hand with
-- `sqlite3 FILE < demo_host.sql`. Look into it with sqlite3, for example
--   SELECT * FROM member_records WHERE member = 'CUSTNEW';
--
-- Demo users (demo values: change them with
-- `hostsim_db password FILE signon USER` or `... app USER`, which read the
-- new password from standard input). Only salted hashes are stored.
--
--   sign-on users (host sign-on screen)      application user IDs (REQ_IDENTIFY)
--   FVXUSER   password FVXPASS               FVX1   password PW01
--   OPERATOR  password OPER2026              DEMO   password DEMO
--
-- User names and IDs are matched in upper case, passwords exactly.
--
-- Contents:
--   SALESLIB  CUSTMAST  customers: character, zoned, packed and binary
--                       fields with decimals, negative values and zero;
--                       members CUSTMAST (8 records), CUSTNEW (empty)
--             ORDERS    orders; members ORDERS (12 records), ORDNEW (empty)
--             WIDEFILE  40 fields (view definitions in several parts)
--             PRICES, REGIONS  small files
--   DEVLIB    QSOURCE   source file (record length 92): HELLO, CUSTRPT
--             QPROGRAM  program members (record length 132): NIGHTLY
--   PRTLIB    QPRINT    print file (one 136-byte field): DAILYRPT
--   ARCHLIB   ARC001 .. ARC030 (more than one file-list group; ARC030 is
--             missing from the file list until it is updated)
--   NEWLIB    on the host but not in the library list
--   S36LIB    System/36 library members PAYROLL (source, 96) and
--             DAILY (procedure, 120)
--
--   views     CUSTRD  Read    customers          CUSTEN  Enter  new customers
--             ORDRD   Read    orders (criteria)  ORDEN   Enter  new orders
--                     (both open with the descriptors behind 0x00 0x10)
--             WIDERD  Read    40 fields          PRTRD   Read   daily report (unpacked)
--             SRCLIB  Library DEVLIB/QSOURCE     PGMLIB  Library DEVLIB/QPROGRAM
--             S36LIB  Library System/36 library S36LIB

BEGIN;

-- Libraries of the host.
CREATE TABLE libraries (
  name        TEXT PRIMARY KEY,
  description TEXT NOT NULL DEFAULT ''
) WITHOUT ROWID;

-- The host application's library list, in order.
CREATE TABLE library_list (
  position INTEGER PRIMARY KEY,
  library  TEXT NOT NULL UNIQUE REFERENCES libraries (name) ON DELETE CASCADE
);

-- Files of a library. DATA files hold records of their fields; SOURCE files
-- hold members of text lines of record_length bytes; PRINT files hold print
-- lines (page, line, text) behind one 136-byte field.
CREATE TABLE files (
  id            INTEGER PRIMARY KEY,
  library       TEXT NOT NULL REFERENCES libraries (name) ON DELETE CASCADE,
  name          TEXT NOT NULL,
  kind          TEXT NOT NULL DEFAULT 'DATA' CHECK (kind IN ('DATA', 'SOURCE', 'PRINT')),
  record_length INTEGER,
  description   TEXT NOT NULL DEFAULT '',
  UNIQUE (library, name)
);

-- Field definitions: type A character, N zoned decimal, P packed decimal,
-- B binary; length in bytes; decimal positions; available 0 hides a field
-- from views and field lists.
CREATE TABLE fields (
  file_id     INTEGER NOT NULL REFERENCES files (id) ON DELETE CASCADE,
  position    INTEGER NOT NULL,
  name        TEXT NOT NULL,
  type        TEXT NOT NULL CHECK (type IN ('A', 'N', 'P', 'B')),
  length      INTEGER NOT NULL CHECK (length BETWEEN 1 AND 256),
  decimals    INTEGER NOT NULL DEFAULT 0 CHECK (decimals BETWEEN 0 AND 15),
  available   INTEGER NOT NULL DEFAULT 1,
  description TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (file_id, position),
  UNIQUE (file_id, name),
  CHECK (type <> 'A' OR decimals = 0),
  CHECK (type <> 'N' OR (length <= 31 AND decimals <= length)),
  CHECK (type <> 'P' OR (length <= 16 AND decimals <= 2 * length - 1)),
  CHECK (type <> 'B' OR length <= 8)
);

-- The host application's file list of a library (what the file pick list
-- shows), rebuilt from `files` by the file-list update request.
CREATE TABLE file_list (
  library TEXT NOT NULL REFERENCES libraries (name) ON DELETE CASCADE,
  file    TEXT NOT NULL,
  PRIMARY KEY (library, file)
) WITHOUT ROWID;

-- Members of files; System/36 library members have file ''. kind: D data
-- records, S source lines (sequence number and date), P program or
-- procedure lines.
CREATE TABLE members (
  id            INTEGER PRIMARY KEY,
  library       TEXT NOT NULL REFERENCES libraries (name) ON DELETE CASCADE,
  file          TEXT NOT NULL DEFAULT '',
  name          TEXT NOT NULL,
  kind          TEXT NOT NULL DEFAULT 'D' CHECK (kind IN ('D', 'S', 'P')),
  record_length INTEGER,
  description   TEXT NOT NULL DEFAULT '',
  UNIQUE (library, file, name)
);

-- Records of data members: the field values as a JSON array in the file's
-- field order, texts as strings, numbers as exact decimal numbers.
CREATE TABLE records (
  member_id INTEGER NOT NULL REFERENCES members (id) ON DELETE CASCADE,
  record_no INTEGER NOT NULL,
  vals      TEXT NOT NULL,
  PRIMARY KEY (member_id, record_no)
) WITHOUT ROWID;

-- Lines of source, program and System/36 members. sequence: the source
-- sequence number's six digits as a number (100 is 0001.00); date YYMMDD.
CREATE TABLE source_lines (
  member_id INTEGER NOT NULL REFERENCES members (id) ON DELETE CASCADE,
  line_no   INTEGER NOT NULL,
  sequence  INTEGER,
  date      TEXT NOT NULL DEFAULT '000000',
  text      TEXT NOT NULL,
  PRIMARY KEY (member_id, line_no)
) WITHOUT ROWID;

-- Print lines of print file members, with their page and line.
CREATE TABLE print_lines (
  member_id INTEGER NOT NULL REFERENCES members (id) ON DELETE CASCADE,
  line_no   INTEGER NOT NULL,
  page      INTEGER NOT NULL,
  line      INTEGER NOT NULL,
  text      TEXT NOT NULL,
  PRIMARY KEY (member_id, line_no)
) WITHOUT ROWID;

-- Views: type R Read, E Enter, L Library. unpacked 1: data blocks travel
-- without 7-in-8 packing. record_length: Library views of System/36
-- libraries (which have no file to give it). descriptor_prefix 1: the open
-- reply puts the two bytes 0x00 0x10 before the field descriptors (the
-- other form of the reply, which the PC reads as well).
CREATE TABLE views (
  name              TEXT PRIMARY KEY,
  type              TEXT NOT NULL CHECK (type IN ('R', 'E', 'L')),
  library           TEXT NOT NULL,
  file              TEXT NOT NULL DEFAULT '',
  member            TEXT NOT NULL DEFAULT '',
  description       TEXT NOT NULL DEFAULT '',
  unpacked          INTEGER NOT NULL DEFAULT 0,
  record_length     INTEGER,
  descriptor_prefix INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;

-- The fields of a view, in view order (names of fields of the view's file).
CREATE TABLE view_fields (
  view_name TEXT NOT NULL REFERENCES views (name) ON DELETE CASCADE,
  position  INTEGER NOT NULL,
  field     TEXT NOT NULL,
  PRIMARY KEY (view_name, position)
) WITHOUT ROWID;

-- Users of the host's sign-on screens and the host application's user IDs.
-- password_hash: pbkdf2-sha256$ITERATIONS$SALT$HASH (hexadecimal).
CREATE TABLE signon_users (
  user_name     TEXT PRIMARY KEY,
  password_hash TEXT NOT NULL,
  description   TEXT NOT NULL DEFAULT ''
) WITHOUT ROWID;

CREATE TABLE app_users (
  user_id       TEXT PRIMARY KEY,
  password_hash TEXT NOT NULL,
  description   TEXT NOT NULL DEFAULT ''
) WITHOUT ROWID;

-- Ways to look at member contents.
CREATE VIEW member_records AS
  SELECT m.library, m.file, m.name AS member, r.record_no, r.vals
  FROM records r JOIN members m ON m.id = r.member_id;

CREATE VIEW member_lines AS
  SELECT m.library, m.file, m.name AS member, l.line_no, l.sequence, l.date, l.text
  FROM source_lines l JOIN members m ON m.id = l.member_id;

CREATE VIEW member_print_lines AS
  SELECT m.library, m.file, m.name AS member, p.line_no, p.page, p.line, p.text
  FROM print_lines p JOIN members m ON m.id = p.member_id;

---------------------------------------------------------------------------
-- Demo data.

INSERT INTO signon_users (user_name, password_hash, description) VALUES
  ('FVXUSER', 'pbkdf2-sha256$20000$0f06b93948587d5403924db6adf73b00$0834b6ddcc1feafc21bc7239735a01c38ce40b38c1a9df01347849a97b2d66cf', 'Demo user'),
  ('OPERATOR', 'pbkdf2-sha256$20000$83457e665bbfa1f323f2a9b233fc5e33$a0921b7039923a9370ae1ef9b16df0d3fc3845762b043228096f09b51481cced', 'Demo operator');

INSERT INTO app_users (user_id, password_hash, description) VALUES
  ('FVX1', 'pbkdf2-sha256$20000$ed56270d102bf3746935222761c7ec13$26b00fa30c62550f731d62b14ebb7d179dea8c935af717ecd2e451f1c9a03d7a', 'Demo transfer user'),
  ('DEMO', 'pbkdf2-sha256$20000$ed67cdcb00a991b273f36af4f16b023b$38963f06cdd6f9af116f9eee981e9cad557c25b23ea4cd50ee7b94f2eaa568e0', 'Second demo user');

INSERT INTO libraries (name, description) VALUES
  ('SALESLIB', 'Sales data'),
  ('DEVLIB', 'Program development'),
  ('PRTLIB', 'Printer output'),
  ('ARCHLIB', 'Archived files'),
  ('NEWLIB', 'New library, not yet in the library list'),
  ('S36LIB', 'System/36 library');

INSERT INTO library_list (position, library) VALUES
  (1, 'SALESLIB'), (2, 'DEVLIB'), (3, 'PRTLIB'), (4, 'ARCHLIB'), (5, 'S36LIB');

-- SALESLIB ---------------------------------------------------------------

INSERT INTO files (id, library, name, kind, description) VALUES
  (1, 'SALESLIB', 'CUSTMAST', 'DATA', 'Customer master'),
  (2, 'SALESLIB', 'ORDERS', 'DATA', 'Order headers'),
  (3, 'SALESLIB', 'WIDEFILE', 'DATA', 'Survey answers, forty columns'),
  (4, 'SALESLIB', 'PRICES', 'DATA', 'Price list'),
  (5, 'SALESLIB', 'REGIONS', 'DATA', 'Sales regions');

INSERT INTO fields (file_id, position, name, type, length, decimals, available, description) VALUES
  (1, 1, 'CUSTNO', 'N', 6, 0, 1, 'Customer number'),
  (1, 2, 'NAME', 'A', 30, 0, 1, 'Customer name'),
  (1, 3, 'CITY', 'A', 20, 0, 1, 'City'),
  (1, 4, 'STATE', 'A', 2, 0, 1, 'State'),
  (1, 5, 'BALANCE', 'P', 5, 2, 1, 'Account balance'),
  (1, 6, 'CRLIMIT', 'B', 4, 2, 1, 'Credit limit'),
  (1, 7, 'ORDCOUNT', 'B', 2, 0, 1, 'Orders this year'),
  (1, 8, 'DISCOUNT', 'N', 5, 3, 1, 'Discount rate'),
  (1, 9, 'INTNOTE', 'A', 20, 0, 0, 'Internal note (not available)'),
  (2, 1, 'ORDNO', 'N', 7, 0, 1, 'Order number'),
  (2, 2, 'CUSTNO', 'N', 6, 0, 1, 'Customer number'),
  (2, 3, 'ORDDATE', 'N', 8, 0, 1, 'Order date YYYYMMDD'),
  (2, 4, 'ITEM', 'A', 16, 0, 1, 'Item'),
  (2, 5, 'QTY', 'P', 3, 0, 1, 'Quantity'),
  (2, 6, 'PRICE', 'P', 4, 2, 1, 'Unit price'),
  (2, 7, 'AMOUNT', 'P', 6, 2, 1, 'Order amount'),
  (4, 1, 'ITEM', 'A', 16, 0, 1, 'Item'),
  (4, 2, 'PRICE', 'P', 4, 2, 1, 'Unit price'),
  (4, 3, 'ONHAND', 'B', 4, 0, 1, 'Quantity on hand'),
  (5, 1, 'REGION', 'A', 4, 0, 1, 'Region code'),
  (5, 2, 'RGNAME', 'A', 24, 0, 1, 'Region name');

-- WIDEFILE: Q01 .. Q40, alternately character and zoned.
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
INSERT INTO fields (file_id, position, name, type, length, decimals, available, description)
  SELECT 3, i, printf('Q%02d', i), CASE i % 2 WHEN 1 THEN 'A' ELSE 'N' END,
         CASE i % 2 WHEN 1 THEN 6 ELSE 3 END, 0, 1, printf('Question %d', i)
  FROM n;

INSERT INTO members (id, library, file, name, kind, description) VALUES
  (1, 'SALESLIB', 'CUSTMAST', 'CUSTMAST', 'D', 'Customers'),
  (2, 'SALESLIB', 'CUSTMAST', 'CUSTNEW', 'D', 'New customers (uploads)'),
  (3, 'SALESLIB', 'ORDERS', 'ORDERS', 'D', 'Orders'),
  (4, 'SALESLIB', 'ORDERS', 'ORDNEW', 'D', 'New orders (uploads)'),
  (5, 'SALESLIB', 'WIDEFILE', 'WIDEFILE', 'D', 'Survey answers'),
  (6, 'SALESLIB', 'PRICES', 'PRICES', 'D', 'Prices'),
  (7, 'SALESLIB', 'REGIONS', 'REGIONS', 'D', 'Regions');

-- CUSTNO, NAME, CITY, STATE, BALANCE, CRLIMIT, ORDCOUNT, DISCOUNT, INTNOTE
INSERT INTO records (member_id, record_no, vals) VALUES
  (1, 1, '[1001,"ACME TOOLS","SPRINGFIELD","IL",12500.75,20000.00,14,0.050,"good payer"]'),
  (1, 2, '[1002,"BAKER & SONS","RIVERTON","WY",-250.40,5000.00,3,0,""]'),
  (1, 3, '[1003,"CARTWRIGHT SUPPLY, INC.","LAKEWOOD","CO",0,0,0,0,"new account"]'),
  (1, 4, '[1004,"DELTA \"D\" MACHINING","FAIRVIEW","TN",987654.32,1000000.00,152,0.125,""]'),
  (1, 5, '[1005,"EVERGREEN FARMS","SALEM","OR",-9999.99,2500.50,-1,0.001,"disputed"]'),
  (1, 6, '[1006,"FOXHOLLOW BOOKS","GREENVILLE","SC",45.00,750.25,32767,99.999,""]'),
  (1, 7, '[1007,"GRANITE WORKS","BARRE","VT",1.01,-100.00,-32768,12.5,""]'),
  (1, 8, '[999999,"ZENITH LAST CUSTOMER","YUMA","AZ",3210.09,21474836.47,7,0.2,""]');

-- ORDNO, CUSTNO, ORDDATE, ITEM, QTY, PRICE, AMOUNT
INSERT INTO records (member_id, record_no, vals) VALUES
  (3, 1, '[5000001,1001,20260105,"HAMMER",10,12.95,129.50]'),
  (3, 2, '[5000002,1001,20260105,"NAILS 2IN",500,0.04,20.00]'),
  (3, 3, '[5000003,1002,20260112,"SAW BLADE",4,24.50,98.00]'),
  (3, 4, '[5000004,1004,20260114,"LATHE BELT",2,189.99,379.98]'),
  (3, 5, '[5000005,1004,20260120,"MILLING BIT",25,45.00,1125.00]'),
  (3, 6, '[5000006,1005,20260121,"SEED DRILL",1,8450.00,8450.00]'),
  (3, 7, '[5000007,1006,20260201,"BOOKENDS",12,7.25,87.00]'),
  (3, 8, '[5000008,1003,20260203,"SHELVING",6,119.00,714.00]'),
  (3, 9, '[5000009,1007,20260210,"CHISEL SET",3,64.80,194.40]'),
  (3, 10, '[5000010,1002,20260211,"RETURNED SAW",-1,24.50,-24.50]'),
  (3, 11, '[5000011,1001,20260215,"WORKBENCH",1,0,0]'),
  (3, 12, '[5000012,999999,20260228,"GIFT CARD",1,50.00,50.00]');

WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3)
INSERT INTO records (member_id, record_no, vals)
  SELECT 5, i, (SELECT json_group_array(CASE p % 2 WHEN 1 THEN printf('R%dQ%d', i, p) ELSE i * 100 + p END)
                FROM (WITH RECURSIVE q (p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM q WHERE p < 40) SELECT p FROM q))
  FROM n;

INSERT INTO records (member_id, record_no, vals) VALUES
  (6, 1, '["HAMMER",12.95,140]'),
  (6, 2, '["SAW BLADE",24.50,38]'),
  (6, 3, '["CHISEL SET",64.80,0]'),
  (7, 1, '["NE","Northeast"]'),
  (7, 2, '["SW","Southwest"]');

-- DEVLIB -----------------------------------------------------------------

INSERT INTO files (id, library, name, kind, record_length, description) VALUES
  (10, 'DEVLIB', 'QSOURCE', 'SOURCE', 92, 'Source members'),
  (11, 'DEVLIB', 'QPROGRAM', 'SOURCE', 132, 'Program members');

INSERT INTO fields (file_id, position, name, type, length, decimals, available, description) VALUES
  (10, 1, 'SRCSEQ', 'N', 6, 2, 1, 'Sequence number'),
  (10, 2, 'SRCDAT', 'N', 6, 0, 1, 'Date of change'),
  (10, 3, 'SRCDTA', 'A', 80, 0, 1, 'Source text'),
  (11, 1, 'PGMDTA', 'A', 132, 0, 1, 'Program text');

INSERT INTO members (id, library, file, name, kind, description) VALUES
  (20, 'DEVLIB', 'QSOURCE', 'HELLO', 'S', 'Greeting program'),
  (21, 'DEVLIB', 'QSOURCE', 'CUSTRPT', 'S', 'Customer report'),
  (22, 'DEVLIB', 'QPROGRAM', 'NIGHTLY', 'P', 'Nightly job stream');

INSERT INTO source_lines (member_id, line_no, sequence, date, text) VALUES
  (20, 1, 100, '260105', '      * Greeting program'),
  (20, 2, 200, '260105', '     H DFTACTGRP(*NO)'),
  (20, 3, 300, '260105', '     D Greeting        S             30A   INZ(''Hello from the host'')'),
  (20, 4, 400, '260105', '     C                   DSPLY     Greeting'),
  (20, 5, 500, '260107', '     C                   EVAL      *INLR = *ON'),
  (21, 1, 100, '251120', '      * Customer balance report'),
  (21, 2, 200, '251120', '     FCUSTMAST  IF   E           K DISK'),
  (21, 3, 300, '251120', '     FQPRINT    O    F  132        PRINTER OFLIND(*INOF)'),
  (21, 4, 400, '251121', '     C                   READ      CUSTMAST                               90'),
  (21, 5, 500, '251121', '     C     *IN90         DOWEQ     *OFF'),
  (21, 6, 600, '251121', '     C                   EXCEPT    DETAIL'),
  (21, 7, 700, '251121', '     C                   READ      CUSTMAST                               90'),
  (21, 8, 800, '251121', '     C                   ENDDO'),
  (21, 9, 900, '251202', '     C                   EVAL      *INLR = *ON'),
  (21, 10, 1000, '251202', '     OQPRINT    E            DETAIL         1'),
  (21, 11, 1100, '251202', '     O                       CUSTNO        6'),
  (21, 12, 1200, '251202', '     O                       NAME         38'),
  (21, 13, 1300, '251202', '     O                       BALANCE   J  52'),
  (22, 1, NULL, '000000', 'PGM'),
  (22, 2, NULL, '000000', '  /* Nightly: save the sales library, then print the daily report */'),
  (22, 3, NULL, '000000', '  SAVLIB LIB(SALESLIB) DEV(TAP01)'),
  (22, 4, NULL, '000000', '  CALL PGM(DEVLIB/CUSTRPT)'),
  (22, 5, NULL, '000000', '  SNDMSG MSG(''Nightly run complete'') TOUSR(OPERATOR)'),
  (22, 6, NULL, '000000', 'ENDPGM');

-- PRTLIB -----------------------------------------------------------------

INSERT INTO files (id, library, name, kind, description) VALUES
  (20, 'PRTLIB', 'QPRINT', 'PRINT', 'Printer output');

INSERT INTO fields (file_id, position, name, type, length, decimals, available, description) VALUES
  (20, 1, 'PRTREC', 'A', 136, 0, 1, 'Print control and line');

INSERT INTO members (id, library, file, name, kind, description) VALUES
  (30, 'PRTLIB', 'QPRINT', 'DAILYRPT', 'D', 'Daily customer report');

INSERT INTO print_lines (member_id, line_no, page, line, text) VALUES
  (30, 1, 1, 1, 'DAILY CUSTOMER REPORT                                    PAGE    1'),
  (30, 2, 1, 3, 'CUSTNO  NAME                            BALANCE'),
  (30, 3, 1, 4, '------  ------------------------------  ------------'),
  (30, 4, 1, 5, '  1001  ACME TOOLS                         12,500.75'),
  (30, 5, 1, 6, '  1002  BAKER & SONS                          250.40-'),
  (30, 6, 1, 7, '  1003  CARTWRIGHT SUPPLY, INC.                  .00'),
  (30, 7, 1, 8, '  1004  DELTA "D" MACHINING               987,654.32'),
  (30, 8, 1, 20, '                                 CONTINUED ON NEXT PAGE'),
  (30, 9, 2, 1, 'DAILY CUSTOMER REPORT                                    PAGE    2'),
  (30, 10, 2, 3, 'CUSTNO  NAME                            BALANCE'),
  (30, 11, 2, 4, '------  ------------------------------  ------------'),
  (30, 12, 2, 5, '  1005  EVERGREEN FARMS                     9,999.99-'),
  (30, 13, 2, 6, '  1006  FOXHOLLOW BOOKS                        45.00'),
  (30, 14, 2, 7, '  1007  GRANITE WORKS                           1.01'),
  (30, 15, 2, 8, '999999  ZENITH LAST CUSTOMER                3,210.09'),
  (30, 16, 2, 10, '        TOTAL                             993,155.85'),
  (30, 17, 2, 10, '        _____');

-- ARCHLIB: thirty small files, ARC030 created after the last file list update.
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO files (id, library, name, kind, description)
  SELECT 100 + i, 'ARCHLIB', printf('ARC%03d', i), 'DATA', printf('Archive %d', 2000 + i) FROM n;

INSERT INTO fields (file_id, position, name, type, length, decimals, available, description)
  SELECT id, 1, 'ARCKEY', 'N', 6, 0, 1, 'Key' FROM files WHERE library = 'ARCHLIB';
INSERT INTO fields (file_id, position, name, type, length, decimals, available, description)
  SELECT id, 2, 'ARCTEXT', 'A', 20, 0, 1, 'Text' FROM files WHERE library = 'ARCHLIB';

-- NEWLIB -----------------------------------------------------------------

INSERT INTO files (id, library, name, kind, description) VALUES
  (200, 'NEWLIB', 'NEWORDS', 'DATA', 'New orders');
INSERT INTO fields (file_id, position, name, type, length, decimals, available, description) VALUES
  (200, 1, 'ORDNO', 'N', 7, 0, 1, 'Order number'),
  (200, 2, 'NOTE', 'A', 40, 0, 1, 'Note');

-- S36LIB: System/36 library members ---------------------------------------

INSERT INTO members (id, library, file, name, kind, record_length, description) VALUES
  (40, 'S36LIB', '', 'PAYROLL', 'S', 96, 'Payroll source'),
  (41, 'S36LIB', '', 'DAILY', 'P', 120, 'Daily procedure');

INSERT INTO source_lines (member_id, line_no, sequence, date, text) VALUES
  (40, 1, NULL, '000000', '     H                                                                    PAYROLL'),
  (40, 2, NULL, '000000', '     FEMPMAST IP  F     128  128            DISK'),
  (40, 3, NULL, '000000', '     FPAYREG  O   F     132  132     OF     PRINTER'),
  (40, 4, NULL, '000000', '     IEMPMAST AA  01'),
  (40, 5, NULL, '000000', '     I                                        1   50EMPNO'),
  (40, 6, NULL, '000000', '     I                                        6  30 NAME'),
  (40, 7, NULL, '000000', '     I                                    P  31  352RATE'),
  (40, 8, NULL, '000000', '     I                                    P  36  381HOURS'),
  (40, 9, NULL, '000000', '     C   01      RATE      MULT HOURS     GROSS   92H'),
  (40, 10, NULL, '000000', '     C   01      GROSS     ADD  TOTAL     TOTAL   92'),
  (40, 11, NULL, '000000', ''),
  (40, 12, NULL, '000000', '     OPAYREG  H  201   1P'),
  (40, 13, NULL, '000000', '     O       OR        OF'),
  (40, 14, NULL, '000000', '     O                                   30 ''WEEKLY PAYROLL REGISTER'''),
  (40, 15, NULL, '000000', '     O        D  1     01'),
  (40, 16, NULL, '000000', '     O                         EMPNO      8'),
  (40, 17, NULL, '000000', '     O                         NAME      40'),
  (40, 18, NULL, '000000', '     O                         GROSS1    55'),
  (40, 19, NULL, '000000', '     O        T  2     LR'),
  (40, 20, NULL, '000000', '     O                         TOTAL1    55'),
  (41, 1, NULL, '000000', '* DAILY PROCEDURE: PAYROLL REGISTER AND BACKUP'),
  (41, 2, NULL, '000000', '// LOAD PAYROLL'),
  (41, 3, NULL, '000000', '// FILE NAME-EMPMAST,DISP-SHR'),
  (41, 4, NULL, '000000', '// RUN'),
  (41, 5, NULL, '000000', '// SAVE EMPMAST,,,,F1'),
  (41, 6, NULL, '000000', '*          END OF DAILY PROCEDURE');

-- Every library in the list has its file list, but ARC030 is newer.
INSERT INTO file_list (library, file)
  SELECT f.library, f.name FROM files f JOIN library_list l ON l.library = f.library
  WHERE NOT (f.library = 'ARCHLIB' AND f.name = 'ARC030');

-- Views ------------------------------------------------------------------

INSERT INTO views (name, type, library, file, member, description, unpacked, record_length, descriptor_prefix) VALUES
  ('CUSTRD', 'R', 'SALESLIB', 'CUSTMAST', 'CUSTMAST', 'Customers', 0, NULL, 0),
  ('CUSTEN', 'E', 'SALESLIB', 'CUSTMAST', 'CUSTNEW', 'New customers', 0, NULL, 0),
  ('ORDRD', 'R', 'SALESLIB', 'ORDERS', 'ORDERS', 'Orders, for selection by amount or customer', 0, NULL, 1),
  ('ORDEN', 'E', 'SALESLIB', 'ORDERS', 'ORDNEW', 'Order entry', 0, NULL, 1),
  ('WIDERD', 'R', 'SALESLIB', 'WIDEFILE', 'WIDEFILE', 'Survey answers, all forty questions', 0, NULL, 0),
  ('PRTRD', 'R', 'PRTLIB', 'QPRINT', 'DAILYRPT', 'Daily customer report', 1, NULL, 0),
  ('SRCLIB', 'L', 'DEVLIB', 'QSOURCE', '', 'Source members', 0, NULL, 0),
  ('PGMLIB', 'L', 'DEVLIB', 'QPROGRAM', '', 'Program members', 0, NULL, 0),
  ('S36LIB', 'L', 'S36LIB', '', '', 'System/36 library members', 0, 120, 0);

INSERT INTO view_fields (view_name, position, field) VALUES
  ('CUSTRD', 1, 'CUSTNO'), ('CUSTRD', 2, 'NAME'), ('CUSTRD', 3, 'CITY'), ('CUSTRD', 4, 'STATE'),
  ('CUSTRD', 5, 'BALANCE'), ('CUSTRD', 6, 'CRLIMIT'), ('CUSTRD', 7, 'ORDCOUNT'), ('CUSTRD', 8, 'DISCOUNT'),
  ('CUSTEN', 1, 'CUSTNO'), ('CUSTEN', 2, 'NAME'), ('CUSTEN', 3, 'CITY'), ('CUSTEN', 4, 'STATE'),
  ('CUSTEN', 5, 'BALANCE'), ('CUSTEN', 6, 'CRLIMIT'),
  ('ORDRD', 1, 'ORDNO'), ('ORDRD', 2, 'CUSTNO'), ('ORDRD', 3, 'ORDDATE'), ('ORDRD', 4, 'ITEM'),
  ('ORDRD', 5, 'QTY'), ('ORDRD', 6, 'PRICE'), ('ORDRD', 7, 'AMOUNT'),
  ('ORDEN', 1, 'ORDNO'), ('ORDEN', 2, 'CUSTNO'), ('ORDEN', 3, 'ORDDATE'), ('ORDEN', 4, 'ITEM'),
  ('ORDEN', 5, 'QTY'), ('ORDEN', 6, 'PRICE'), ('ORDEN', 7, 'AMOUNT'),
  ('PRTRD', 1, 'PRTREC');

WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
INSERT INTO view_fields (view_name, position, field) SELECT 'WIDERD', i, printf('Q%02d', i) FROM n;

COMMIT;
