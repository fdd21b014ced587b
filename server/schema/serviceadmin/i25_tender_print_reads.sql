-- The tender a customer reads and keeps ("Munkalap árajánlat A4", 14202), laid out as the
-- invoice is: its title, number, date and repair order; the seller and the buyer under
-- their captions; the vehicle; each line with its quantity, unit, net unit price, net
-- amount, VAT rate and gross amount, labour by the hour; the job with its sum when the job
-- sums are asked for; the net total, the VAT and the gross total; and the tender's terms
-- (its validity) under them.
DELETE FROM biz_mezo WHERE forms_id IN (SELECT forms_id FROM biz_szekcio WHERE form_id = 14212)
   AND forms_id NOT IN (1420213, 1420218);
UPDATE biz_szekcio SET SorHeight = 206 WHERE forms_id = 1420201;
UPDATE biz_szekcio SET SorHeight = 40 WHERE forms_id = 1420203;
UPDATE biz_szekcio SET SorHeight = 26 WHERE forms_id = 1420204;
UPDATE biz_szekcio SET SorHeight = 96 WHERE forms_id = 1420205;
UPDATE biz_szekcio SET SorHeight = 24 WHERE forms_id IN (1420209, 1420210, 1420211);
UPDATE biz_szekcio SET SorHeight = 40 WHERE forms_id = 1420219;
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    -- The head: what it is, its number and date, the seller and the buyer.
    (14202301, 1420201, 'V', 'n', 'ÁRAJÁNLAT', 4, 0, 30, 360, 'Arial', 18, 'Y', '0', '1', NULL),
    (14202302, 1420201, 'C', 'n', 'Ajánlat száma: #AJANLAT_SZAMA#', 4, 380, 20, 356, 'Arial', 11, 'Y', '1', '1', NULL),
    (14202303, 1420201, 'C', 'n', 'Kelt: #KELTDAT#', 24, 380, 18, 356, 'Arial', 9, NULL, '1', '1', NULL),
    (14202304, 1420201, 'C', 'n', 'Munkalap: #MUNKALAPSZAM#', 42, 380, 18, 356, 'Arial', 9, NULL, '1', '1', NULL),
    (14202305, 1420201, 'V', 'n', 'Ajánlattevő', 70, 0, 18, 340, 'Arial', 9, 'Y', '0', '1', NULL),
    (14202306, 1420201, 'V', 'n', 'Megrendelő', 70, 380, 18, 356, 'Arial', 9, 'Y', '0', '1', NULL),
    (14202307, 1420201, 'C', 'n', '#SZALLITO_NEVE#', 88, 0, 18, 340, 'Arial', 10, 'Y', '0', '1', NULL),
    (14202308, 1420201, 'C', 'n', '#SZALLITO_IRSZ# #SZALLITO_VAROS#, #SZALLITO_UTCA#', 106, 0, 18, 340, 'Arial', 9, NULL,
     '0', '1', NULL),
    (14202309, 1420201, 'C', 'n', 'Adószám: #!SZALLITO_ADOSZAM#', 124, 0, 18, 340, 'Arial', 9, NULL, '0', '1', NULL),
    (14202310, 1420201, 'C', 'n', 'Bankszámla: #!SZALLITO_BANKSZAM#', 142, 0, 18, 340, 'Arial', 9, NULL, '0', '1', NULL),
    (14202311, 1420201, 'C', 'n', '#VEVO_NEVE#', 88, 380, 18, 356, 'Arial', 10, 'Y', '0', '1', 'Y'),
    (14202312, 1420201, 'C', 'n', '#VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 106, 380, 18, 356, 'Arial', 9, NULL, '0',
     '1', NULL),
    (14202313, 1420201, 'C', 'n', 'Adószám: #!VEVO_ADOSZAM#', 124, 380, 18, 356, 'Arial', 9, NULL, '0', '1', NULL),
    (14202314, 1420201, 'C', 'n', '#EGYEB_ADATOK1#', 166, 0, 36, 736, 'Arial', 9, NULL, '0', '1', 'Y'),
    -- The vehicle under its caption.
    (14202321, 1420203, 'V', 'n', 'Gépjármű', 2, 0, 18, 736, 'Arial', 9, 'Y', '0', '1', NULL),
    (14202322, 1420203, 'C', 'n', 'Rendszám: #GK_RENDSZAM#   Típus: #GK_TIPUS#   Alvázszám: #GK_ALVAZSZAM#   Km: #GK_FUTOTTKM#',
     20, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    -- The columns of the lines: net unit price, net, VAT rate, gross.
    (14202331, 1420204, 'V', 'n', 'Megnevezés', 4, 0, 18, 250, 'Arial', 9, 'Y', '0', '1', NULL),
    (14202332, 1420204, 'V', 'n', 'Menny.', 4, 254, 18, 50, 'Arial', 9, 'Y', '1', '1', NULL),
    (14202333, 1420204, 'V', 'n', 'Egys.', 4, 310, 18, 40, 'Arial', 9, 'Y', '0', '1', NULL),
    (14202334, 1420204, 'V', 'n', 'Nettó egységár', 4, 352, 18, 96, 'Arial', 9, 'Y', '1', '1', NULL),
    (14202335, 1420204, 'V', 'n', 'Nettó', 4, 452, 18, 96, 'Arial', 9, 'Y', '1', '1', NULL),
    (14202336, 1420204, 'V', 'n', 'ÁFA', 4, 552, 18, 40, 'Arial', 9, 'Y', '1', '1', NULL),
    (14202337, 1420204, 'V', 'n', 'Bruttó', 4, 596, 18, 140, 'Arial', 9, 'Y', '1', '1', NULL),
    (14202338, 1420204, 'L', 'n', 'V', 24, 0, 2, 736, 'Arial', 1, NULL, '0', '1', NULL),
    -- The totals the tender comes to.
    (14202341, 1420205, 'L', 'n', 'V', 2, 400, 2, 336, 'Arial', 1, NULL, '0', '1', NULL),
    (14202342, 1420205, 'V', 'n', 'Nettó összesen:', 6, 400, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (14202343, 1420205, 'C', 'n', '#NETTO_OSSZESEN# #DEVNEM#', 6, 560, 18, 176, 'Arial', 9, NULL, '1', '1', NULL),
    (14202344, 1420205, 'V', 'n', 'ÁFA összesen:', 24, 400, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (14202345, 1420205, 'C', 'n', '#AFA_OSSZESEN# #DEVNEM#', 24, 560, 18, 176, 'Arial', 9, NULL, '1', '1', NULL),
    (14202346, 1420205, 'V', 'n', 'Összesen bruttó:', 42, 400, 20, 160, 'Arial', 10, 'Y', '0', '1', NULL),
    (14202347, 1420205, 'C', 'n', '#BRUTTO_OSSZESEN# #DEVNEM#', 42, 560, 20, 176, 'Arial', 10, 'Y', '1', '1', NULL),
    (14202348, 1420205, 'C', 'n', '#MLAJ_FOOTER#', 68, 0, 26, 736, 'Arial', 9, NULL, '0', '1', 'Y'),
    -- A menu's material under its menu.
    (14202351, 1420206, 'C', 'n', '  #MEGNEVEZES#', 1, 20, 18, 540, 'Arial', 9, NULL, '0', '1', NULL),
    -- A part (or priced labour): its number and name, quantity, unit, net unit price, net,
    -- VAT rate and gross.
    (14202361, 1420207, 'C', 'n', '#CIKKSZAM# #MEGNEVEZES#', 1, 0, 18, 250, 'Arial', 9, NULL, '0', '1', NULL),
    (14202362, 1420207, 'C', 'n', '#MENNYISEG#', 1, 254, 18, 50, 'Arial', 9, NULL, '1', '1', NULL),
    (14202363, 1420207, 'C', 'n', '#MENNYISEGI_EGYSEG#', 1, 310, 18, 40, 'Arial', 9, NULL, '0', '1', NULL),
    (14202364, 1420207, 'C', 'n', '#NE_EGYSEGAR~12~2#', 1, 352, 18, 96, 'Arial', 9, NULL, '1', '1', NULL),
    (14202365, 1420207, 'C', 'n', '#TETEL_NETTO#', 1, 452, 18, 96, 'Arial', 9, NULL, '1', '1', NULL),
    (14202366, 1420207, 'C', 'n', '#AFA%#%', 1, 552, 18, 40, 'Arial', 9, NULL, '1', '1', NULL),
    (14202367, 1420207, 'C', 'n', '#TETEL_BRUTTO#', 1, 596, 18, 140, 'Arial', 9, NULL, '1', '1', NULL),
    -- Labour is sold by the hour.
    (14202371, 1420208, 'C', 'n', '#MEGNEVEZES#', 1, 0, 18, 250, 'Arial', 9, NULL, '0', '1', NULL),
    (14202372, 1420208, 'C', 'n', '#MENNYISEG#', 1, 254, 18, 50, 'Arial', 9, NULL, '1', '1', NULL),
    (14202373, 1420208, 'V', 'n', 'óra', 1, 310, 18, 40, 'Arial', 9, NULL, '0', '1', NULL),
    (14202374, 1420208, 'C', 'n', '#NE_EGYSEGAR~12~2#', 1, 352, 18, 96, 'Arial', 9, NULL, '1', '1', NULL),
    (14202375, 1420208, 'C', 'n', '#TETEL_NETTO#', 1, 452, 18, 96, 'Arial', 9, NULL, '1', '1', NULL),
    (14202376, 1420208, 'C', 'n', '#AFA%#%', 1, 552, 18, 40, 'Arial', 9, NULL, '1', '1', NULL),
    (14202377, 1420208, 'C', 'n', '#TETEL_BRUTTO#', 1, 596, 18, 140, 'Arial', 9, NULL, '1', '1', NULL),
    -- A menu's head, and the job ordered, with its sum when the job sums are asked for.
    (14202381, 1420209, 'C', 'n', '#MEGNEVEZES#', 4, 0, 18, 440, 'Arial', 9, 'Y', '0', '1', NULL),
    (14202382, 1420209, 'C', 'n', '#JOB_NETTO#', 4, 452, 18, 96, 'Arial', 9, 'Y', '1', '1', NULL),
    (14202383, 1420209, 'C', 'n', '#JOB_BRUTTO#', 4, 596, 18, 140, 'Arial', 9, 'Y', '1', '1', NULL),
    (14202391, 1420210, 'C', 'n', '#MEGNEVEZES#', 4, 0, 18, 440, 'Arial', 9, 'Y', '0', '1', NULL),
    (14202392, 1420210, 'C', 'n', '#JOB_NETTO#', 4, 452, 18, 96, 'Arial', 9, 'Y', '1', '1', NULL),
    (14202393, 1420210, 'C', 'n', '#JOB_BRUTTO#', 4, 596, 18, 140, 'Arial', 9, 'Y', '1', '1', NULL),
    (14202394, 1420211, 'C', 'n', '#MEGNEVEZES#', 4, 0, 18, 736, 'Arial', 9, 'Y', '0', '1', NULL),
    -- Every page's foot: who issued it and the page.
    (14202396, 1420219, 'L', 'n', 'V', 2, 0, 2, 736, 'Arial', 1, NULL, '0', '1', NULL),
    (14202397, 1420219, 'C', 'n', 'Kiállította: #KIALLITOTTA#', 6, 0, 18, 500, 'Arial', 8, NULL, '0', '1', NULL),
    (14202398, 1420219, 'C', 'n', '#LAPSZAM1#', 6, 600, 18, 136, 'Arial', 8, NULL, '1', '1', NULL);
