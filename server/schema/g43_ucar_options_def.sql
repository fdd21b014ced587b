-- The catalogue of used-vehicle equipment items the card's picker offers; a name stands
-- once whatever its letter case and surrounding blanks.
CREATE TABLE ucar_options_def (
    id           INTEGER PRIMARY KEY,
    options_name VARCHAR2(40) NOT NULL,
    options_code VARCHAR2(40)
);
CREATE UNIQUE INDEX ucar_options_def_name ON ucar_options_def (upper(trim(options_name)));

INSERT INTO ucar_options_def (id, options_name, options_code) VALUES
    (17001, 'Klímaberendezés', 'KLIMA'),
    (17002, 'Kétzónás klíma', 'KLIMA2'),
    (17003, 'Navigáció', 'NAVI'),
    (17004, 'Vonóhorog', 'VONO'),
    (17005, 'Tolatóradar hátul', 'RADAR'),
    (17006, 'Ülésfűtés elöl', 'ULESF'),
    (17007, 'Bőrkárpit', 'BOR'),
    (17008, 'Panorámatető', 'PANO'),
    (17009, 'Téli kerékgarnitúra', 'TELI');
