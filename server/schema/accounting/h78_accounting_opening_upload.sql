-- The yearly opening amounts of the accounts without a customer account, as the uploaded
-- spreadsheets gave them: one row per account line of a file, by year.
CREATE TABLE IF NOT EXISTS fkv_nyito_beolvasas (
    id INTEGER PRIMARY KEY,
    ev INTEGER NOT NULL,
    fkv_szamlaszam TEXT NOT NULL,
    tartozik NUMERIC NOT NULL DEFAULT 0,
    kovetel NUMERIC NOT NULL DEFAULT 0,
    file_name TEXT NOT NULL,
    k_ugyi_id INTEGER,
    beolvasva DATE
);
CREATE INDEX IF NOT EXISTS fkv_nyito_beolvasas_ev ON fkv_nyito_beolvasas (ev, fkv_szamlaszam);
