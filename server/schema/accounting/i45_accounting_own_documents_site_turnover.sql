-- The posted own miscellaneous documents are queried by the site of their tray heads: the
-- dimension's filter on the posted lines is their site column, as the other kinds' site
-- dimensions name it (without one the query asked for a column the lines do not have).
UPDATE dimenzio_leiro SET forgalom_oszlop = 'dim4_kont_telephely' WHERE dim_id = 36 AND forgalom_oszlop IS NULL;
