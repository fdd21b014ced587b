-- The outgoing invoice layout ("Számla A4") prints a unit price with its decimals
-- (85,25 EUR a piece, not 85), as the lines' amounts are, on every kind of line alike (a
-- part's, a sold vehicle's, labour's and a menu's), and the VAT summary of a
-- foreign-currency invoice: per rate its amounts, the rate and the VAT in the home
-- currency.
UPDATE biz_mezo SET ertek = '#NE_EGYSEGAR~12~2#'
 WHERE formm_id IN (6301045, 6301055, 6301185, 6301225) AND ertek = '#NE_EGYSEGAR~12~0#';
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630190, 6301, 20, 'szla_lab_afafej_dev', 24, 0, 15790320),
    (630191, 6301, 21, 'szla_lab_afa_dev', 20, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301901, 630190, 'V', 'n', 'ÁFA kulcs', 4, 100, 18, 90, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301902, 630190, 'C', 'n', 'Nettó #SZAMLA_DEVNEM_AFAFEJ#', 4, 192, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301903, 630190, 'C', 'n', 'ÁFA #SZAMLA_DEVNEM_AFAFEJ#', 4, 294, 18, 90, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301904, 630190, 'C', 'n', 'Bruttó #SZAMLA_DEVNEM_AFAFEJ#', 4, 386, 18, 110, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301905, 630190, 'V', 'n', 'Árfolyam', 4, 498, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301906, 630190, 'C', 'n', 'ÁFA #SZAMLA_DEFCURR#', 4, 600, 18, 134, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301911, 630191, 'C', 'n', '#AFAOSSZ_AFANEV#', 1, 100, 18, 90, 'Arial', 8, NULL, '0', '1', NULL),
    (6301912, 630191, 'C', 'n', '#AFAOSSZ_ALAP~15#', 1, 192, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (6301913, 630191, 'C', 'n', '#AFAOSSZ_AFAOSSZEG~15#', 1, 294, 18, 90, 'Arial', 8, NULL, '1', '1', NULL),
    (6301914, 630191, 'C', 'n', '#AFAOSSZ_BRUTTO~15#', 1, 386, 18, 110, 'Arial', 8, NULL, '1', '1', NULL),
    (6301915, 630191, 'C', 'n', '#AFAOSSZ_RATE#', 1, 498, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (6301916, 630191, 'C', 'n', '#AFAOSSZ_AFA_DEFCURR~15# #SZAMLA_DEFCURR#', 1, 600, 18, 134, 'Arial', 8, NULL, '1', '1', NULL);
