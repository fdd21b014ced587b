-- The catalogue of used-vehicle equipment items the card's picker offers; a name stands
-- once whatever its letter case and surrounding blanks (name_key: the trimmed name in
-- capitals, written with the name).
CREATE TABLE ucar_options_def (
    id           INTEGER PRIMARY KEY,
    options_name VARCHAR2(40) NOT NULL,
    options_code VARCHAR2(40),
    name_key     VARCHAR2(40) NOT NULL UNIQUE
);

INSERT INTO ucar_options_def (id, options_name, options_code, name_key) VALUES
    (17001, 'Klímaberendezés', 'KLIMA', 'KLÍMABERENDEZÉS'),
    (17002, 'Kétzónás klíma', 'KLIMA2', 'KÉTZÓNÁS KLÍMA'),
    (17003, 'Navigáció', 'NAVI', 'NAVIGÁCIÓ'),
    (17004, 'Vonóhorog', 'VONO', 'VONÓHOROG'),
    (17005, 'Tolatóradar hátul', 'RADAR', 'TOLATÓRADAR HÁTUL'),
    (17006, 'Ülésfűtés elöl', 'ULESF', 'ÜLÉSFŰTÉS ELÖL'),
    (17007, 'Bőrkárpit', 'BOR', 'BŐRKÁRPIT'),
    (17008, 'Panorámatető', 'PANO', 'PANORÁMATETŐ'),
    (17009, 'Téli kerékgarnitúra', 'TELI', 'TÉLI KERÉKGARNITÚRA');
