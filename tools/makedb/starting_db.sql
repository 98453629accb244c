-- The starting database carried inside the game and copied to the save
-- folder on first start. makedb sets the page size (1024) and the encoding
-- (UTF-8) before running this file.
BEGIN;
CREATE TABLE records(trackname TEXT PRIMARY KEY, laprecord INTEGER, lapholder TEXT);

CREATE TABLE team (id INTEGER, name TEXT, shield FLOAT, handling FLOAT, acceleration FLOAT, topspeed FLOAT, colour TEXT, locked INTEGER);
INSERT INTO team VALUES (1, 'Ranger', 4.0, 5.0, 3.0, 3.0, 'ff6600', 0);
INSERT INTO team VALUES (2, 'Sting', 5.0, 3.0, 3.0, 4.0, '0080ff', 0);
INSERT INTO team VALUES (3, 'Gecko', 3.0, 3.0, 5.0, 3.0, '00ffff', 0);
INSERT INTO team VALUES (4, 'Neon', 5.0, 4.0, 2.0, 3.0, 'ce67e9', 1);
INSERT INTO team VALUES (5, 'Ty', 2.0, 5.0, 4.0, 3.0, 'ffff00', 1);
INSERT INTO team VALUES (6, 'Roza', 5.0, 2.0, 3.0, 5.0, 'ff7091', 1);
INSERT INTO team VALUES (7, 'Fedz', 1.0, 4.0, 4.0, 5.0, '0080ff', 1);
INSERT INTO team VALUES (8, 'Vio', 3.0, 3.0, 4.0, 4.0, '8000ff', 1);
INSERT INTO team VALUES (9, 'Krait', 2.0, 5.0, 5.0, 3.0, '00f900', 1);
INSERT INTO team VALUES (10, 'Octo', 5.0, 5.0, 3.0, 2.0, 'd40000', 1);
INSERT INTO team VALUES (11, 'Hutt', 4.0, 5.0, 1.0, 5.0, '3fa971', 1);
INSERT INTO team VALUES (12, 'Geo', 2.0, 4.0, 4.0, 4.0, 'ffffff', 1);

-- keypause holds the text "27" and a line feed, which an INTEGER column would
-- turn into the number 27 on insert. The table is therefore made with an
-- untyped keypause column, filled, and then given its real declaration; a
-- declared type is not part of the stored rows, so the file stays sound.
CREATE TABLE options (id INTEGER PRIMARY KEY, laps INTEGER, view INTEGER, volfx INTEGER, volmusic INTEGER, map INTEGER, bombzoom INTEGER, keyleft INTEGER, keyright INTEGER, keyup INTEGER, keydown INTEGER, keypause, keyshoot INTEGER);
INSERT INTO options VALUES (1, 5, 3, 1, 1, 1, 0, 37, 39, 38, 40, '27' || char(10), 88);
COMMIT;

PRAGMA writable_schema = ON;
UPDATE sqlite_schema
   SET sql = 'CREATE TABLE options (id INTEGER PRIMARY KEY, laps INTEGER, view INTEGER, volfx INTEGER, volmusic INTEGER, map INTEGER, bombzoom INTEGER, keyleft INTEGER, keyright INTEGER, keyup INTEGER, keydown INTEGER, keypause INTEGER, keyshoot INTEGER)'
 WHERE type = 'table' AND name = 'options';
PRAGMA writable_schema = OFF;
