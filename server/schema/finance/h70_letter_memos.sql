-- The header and footer texts of the account letters (balance notice 3/4, payment
-- reminder 1/2, auditor's confirmation 5/6); their names per language in params_name.
CREATE TABLE IF NOT EXISTS inv_memo (
    inv_memo_id INTEGER PRIMARY KEY,
    memo        VARCHAR2(4000)
);
INSERT OR IGNORE INTO inv_memo (inv_memo_id, memo) VALUES
    (1, 'Tisztelt Partnerünk!' || char(10) || 'Nyilvántartásunk szerint az alábbi számlák kiegyenlítése ' ||
        'a fizetési határidő ellenére nem történt meg.'),
    (2, 'Kérjük, a tartozást 8 napon belül egyenlítse ki. Amennyiben időközben fizetett, ' ||
        'levelünket tekintse tárgytalannak.' || char(10) || 'Tisztelettel: Pénzügyi osztály'),
    (3, 'Tisztelt Partnerünk!' || char(10) || 'Tájékoztatjuk, hogy folyószámlája [DATUM] napon az alábbi ' ||
        'egyenleget mutatja.'),
    (4, 'Kérjük, az egyenleget egyeztesse nyilvántartásával, eltérés esetén 15 napon belül jelezze.'),
    (5, 'Tisztelt Partnerünk!' || char(10) || 'Könyvvizsgálónk kérésére kérjük, igazolja az alábbi, ' ||
        '[DATUM] napi egyenleget.'),
    (6, 'Az aláírt nyilatkozatot kérjük könyvvizsgálónk címére visszaküldeni.');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
SELECT 'INV_MEMO', 1, v.id, NULL, v.name, NULL FROM (
    SELECT 1 id, 'Felszólítás fejléc' name UNION ALL SELECT 2, 'Felszólítás lábléc'
    UNION ALL SELECT 3, 'Egyenlegközlő fejléc' UNION ALL SELECT 4, 'Egyenlegközlő lábléc'
    UNION ALL SELECT 5, 'Könyvvizsgálói fejléc' UNION ALL SELECT 6, 'Könyvvizsgálói lábléc') v
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'INV_MEMO' AND p.record_id = v.id);
-- The clerk's phone the letters print.
UPDATE usr_data SET phone = '+36 1 555 0110' WHERE user_id IN (1, 2) AND phone IS NULL;
