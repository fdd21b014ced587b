-- The ledger's totals per account and day, kept as lines are written, changed and removed:
-- a year's extract sums a few rows per account and day instead of every line of the year.
-- A row stands for the lines of one account (by id and number), day, status, document kind,
-- closing kind and correction mark; the day is the line's day at midnight, which every
-- period of whole days takes or leaves as it takes or leaves the lines. A correction mark is
-- 1 for a line that corrects or is corrected (the extract asks only whether a line is one).
-- A row whose lines are all gone goes with them. Written only by these triggers, each of which
-- adds a line to its row or takes it out by the same upsert: a change of a line the server
-- changes again from within (the line's account after its number) may take it out of a row
-- before it was added, which then stands at minus one line until it is.
CREATE TABLE fkv_forgalom_napi (
    fkv_id             INTEGER,
    dim1_kont_fkv_szam VARCHAR2(12),
    dim2_kont_datum    DATE,
    kont_status        VARCHAR2(1) NOT NULL,
    bizonylattipus     VARCHAR2(1),
    kont_tipus         VARCHAR2(1),
    ki_javit           INTEGER,
    kit_javit          INTEGER,
    t_osszeg           NUMBER(18,2) NOT NULL DEFAULT 0,
    k_osszeg           NUMBER(18,2) NOT NULL DEFAULT 0,
    sorok              INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX fkv_forgalom_napi_key ON fkv_forgalom_napi (ifnull(fkv_id, 0), ifnull(dim1_kont_fkv_szam, ''),
    ifnull(dim2_kont_datum, ''), kont_status, ifnull(bizonylattipus, ''), ifnull(kont_tipus, ''), ifnull(ki_javit, 0),
    ifnull(kit_javit, 0));
CREATE INDEX fkv_forgalom_napi_chart_day ON fkv_forgalom_napi (fkv_id, dim2_kont_datum);
CREATE INDEX fkv_forgalom_napi_account ON fkv_forgalom_napi (dim1_kont_fkv_szam, dim2_kont_datum);
CREATE INDEX fkv_forgalom_napi_day ON fkv_forgalom_napi (dim2_kont_datum);
CREATE INDEX fkv_forgalom_napi_empty ON fkv_forgalom_napi (sorok) WHERE sorok = 0;

INSERT INTO fkv_forgalom_napi (fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, kont_status, bizonylattipus, kont_tipus,
                               ki_javit, kit_javit, t_osszeg, k_osszeg, sorok)
SELECT fkv_id, dim1_kont_fkv_szam, day, kont_status, bizonylattipus, kont_tipus, corrects, corrected,
       sum(CASE WHEN kont_t_k = 'T' THEN kont_osszeg ELSE 0 END), sum(CASE WHEN kont_t_k = 'K' THEN kont_osszeg ELSE 0 END),
       count(*)
FROM (SELECT f.*, CASE WHEN f.dim2_kont_datum IS NOT NULL THEN substr(f.dim2_kont_datum, 1, 10) || ' 00:00:00' END day,
             CASE WHEN f.ki_javit IS NOT NULL THEN 1 END corrects, CASE WHEN f.kit_javit IS NOT NULL THEN 1 END corrected
      FROM fkv_forgalom f)
GROUP BY fkv_id, dim1_kont_fkv_szam, day, kont_status, bizonylattipus, kont_tipus, corrects, corrected;

CREATE TRIGGER fkv_forgalom_napi_insert AFTER INSERT ON fkv_forgalom
BEGIN
    INSERT INTO fkv_forgalom_napi (fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, kont_status, bizonylattipus,
                                   kont_tipus, ki_javit, kit_javit, t_osszeg, k_osszeg, sorok)
    VALUES (NEW.fkv_id, NEW.dim1_kont_fkv_szam,
            CASE WHEN NEW.dim2_kont_datum IS NOT NULL THEN substr(NEW.dim2_kont_datum, 1, 10) || ' 00:00:00' END,
            NEW.kont_status, NEW.bizonylattipus, NEW.kont_tipus, CASE WHEN NEW.ki_javit IS NOT NULL THEN 1 END,
            CASE WHEN NEW.kit_javit IS NOT NULL THEN 1 END, CASE WHEN NEW.kont_t_k = 'T' THEN NEW.kont_osszeg ELSE 0 END,
            CASE WHEN NEW.kont_t_k = 'K' THEN NEW.kont_osszeg ELSE 0 END, 1)
    ON CONFLICT (ifnull(fkv_id, 0), ifnull(dim1_kont_fkv_szam, ''), ifnull(dim2_kont_datum, ''), kont_status,
                 ifnull(bizonylattipus, ''), ifnull(kont_tipus, ''), ifnull(ki_javit, 0), ifnull(kit_javit, 0))
    DO UPDATE SET t_osszeg = t_osszeg + excluded.t_osszeg, k_osszeg = k_osszeg + excluded.k_osszeg,
                  sorok = sorok + excluded.sorok;
    DELETE FROM fkv_forgalom_napi WHERE sorok = 0;
END;

CREATE TRIGGER fkv_forgalom_napi_delete AFTER DELETE ON fkv_forgalom
BEGIN
    INSERT INTO fkv_forgalom_napi (fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, kont_status, bizonylattipus,
                                   kont_tipus, ki_javit, kit_javit, t_osszeg, k_osszeg, sorok)
    VALUES (OLD.fkv_id, OLD.dim1_kont_fkv_szam,
            CASE WHEN OLD.dim2_kont_datum IS NOT NULL THEN substr(OLD.dim2_kont_datum, 1, 10) || ' 00:00:00' END,
            OLD.kont_status, OLD.bizonylattipus, OLD.kont_tipus, CASE WHEN OLD.ki_javit IS NOT NULL THEN 1 END,
            CASE WHEN OLD.kit_javit IS NOT NULL THEN 1 END, -CASE WHEN OLD.kont_t_k = 'T' THEN OLD.kont_osszeg ELSE 0 END,
            -CASE WHEN OLD.kont_t_k = 'K' THEN OLD.kont_osszeg ELSE 0 END, -1)
    ON CONFLICT (ifnull(fkv_id, 0), ifnull(dim1_kont_fkv_szam, ''), ifnull(dim2_kont_datum, ''), kont_status,
                 ifnull(bizonylattipus, ''), ifnull(kont_tipus, ''), ifnull(ki_javit, 0), ifnull(kit_javit, 0))
    DO UPDATE SET t_osszeg = t_osszeg + excluded.t_osszeg, k_osszeg = k_osszeg + excluded.k_osszeg,
                  sorok = sorok + excluded.sorok;
    DELETE FROM fkv_forgalom_napi WHERE sorok = 0;
END;

-- A change of what a row is kept by: out of the old row, into the new one.
CREATE TRIGGER fkv_forgalom_napi_update AFTER UPDATE OF fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, kont_status,
    bizonylattipus, kont_tipus, ki_javit, kit_javit, kont_t_k, kont_osszeg ON fkv_forgalom
BEGIN
    INSERT INTO fkv_forgalom_napi (fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, kont_status, bizonylattipus,
                                   kont_tipus, ki_javit, kit_javit, t_osszeg, k_osszeg, sorok)
    VALUES (OLD.fkv_id, OLD.dim1_kont_fkv_szam,
            CASE WHEN OLD.dim2_kont_datum IS NOT NULL THEN substr(OLD.dim2_kont_datum, 1, 10) || ' 00:00:00' END,
            OLD.kont_status, OLD.bizonylattipus, OLD.kont_tipus, CASE WHEN OLD.ki_javit IS NOT NULL THEN 1 END,
            CASE WHEN OLD.kit_javit IS NOT NULL THEN 1 END, -CASE WHEN OLD.kont_t_k = 'T' THEN OLD.kont_osszeg ELSE 0 END,
            -CASE WHEN OLD.kont_t_k = 'K' THEN OLD.kont_osszeg ELSE 0 END, -1)
    ON CONFLICT (ifnull(fkv_id, 0), ifnull(dim1_kont_fkv_szam, ''), ifnull(dim2_kont_datum, ''), kont_status,
                 ifnull(bizonylattipus, ''), ifnull(kont_tipus, ''), ifnull(ki_javit, 0), ifnull(kit_javit, 0))
    DO UPDATE SET t_osszeg = t_osszeg + excluded.t_osszeg, k_osszeg = k_osszeg + excluded.k_osszeg,
                  sorok = sorok + excluded.sorok;
    INSERT INTO fkv_forgalom_napi (fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, kont_status, bizonylattipus,
                                   kont_tipus, ki_javit, kit_javit, t_osszeg, k_osszeg, sorok)
    VALUES (NEW.fkv_id, NEW.dim1_kont_fkv_szam,
            CASE WHEN NEW.dim2_kont_datum IS NOT NULL THEN substr(NEW.dim2_kont_datum, 1, 10) || ' 00:00:00' END,
            NEW.kont_status, NEW.bizonylattipus, NEW.kont_tipus, CASE WHEN NEW.ki_javit IS NOT NULL THEN 1 END,
            CASE WHEN NEW.kit_javit IS NOT NULL THEN 1 END, CASE WHEN NEW.kont_t_k = 'T' THEN NEW.kont_osszeg ELSE 0 END,
            CASE WHEN NEW.kont_t_k = 'K' THEN NEW.kont_osszeg ELSE 0 END, 1)
    ON CONFLICT (ifnull(fkv_id, 0), ifnull(dim1_kont_fkv_szam, ''), ifnull(dim2_kont_datum, ''), kont_status,
                 ifnull(bizonylattipus, ''), ifnull(kont_tipus, ''), ifnull(ki_javit, 0), ifnull(kit_javit, 0))
    DO UPDATE SET t_osszeg = t_osszeg + excluded.t_osszeg, k_osszeg = k_osszeg + excluded.k_osszeg,
                  sorok = sorok + excluded.sorok;
    DELETE FROM fkv_forgalom_napi WHERE sorok = 0;
END;
