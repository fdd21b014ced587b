-- A layout's sections and fields made as copies of others: a file names what it copies and
-- what the copy changes (its ids, its layout or section, its order, its name or text) by
-- inserting into these views, and the copy takes every other property of the row it copies.
-- One place says what a copy is, whichever layout a file shapes.
CREATE VIEW biz_szekcio_copy AS
SELECT forms_id AS from_forms_id, forms_id, form_id, sorsz, spr_nev FROM biz_szekcio WHERE 0;
CREATE TRIGGER biz_szekcio_copy_made INSTEAD OF INSERT ON biz_szekcio_copy
BEGIN
    INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor)
    SELECT NEW.forms_id, coalesce(NEW.form_id, s.form_id), coalesce(NEW.sorsz, s.sorsz),
           coalesce(NEW.spr_nev, s.spr_nev), s.SorHeight, s.SorAttr, s.SorColor
      FROM biz_szekcio s WHERE s.forms_id = NEW.from_forms_id;
END;

CREATE VIEW biz_mezo_copy AS
SELECT formm_id AS from_formm_id, formm_id, forms_id, ertek FROM biz_mezo WHERE 0;
CREATE TRIGGER biz_mezo_copy_made INSTEAD OF INSERT ON biz_mezo_copy
BEGIN
    INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, Fontcharset,
                          Fontcolor, FontHeight, FontName, Fontpitch, Fontsize, Fontstylebold, Fontstyleitalic,
                          Fontstyleunderline, Fontstylestrikeout, frameWidth, DrawTop, DrawBottom, DrawLeft, DrawRight,
                          Color, Autosize, wordwrap, required, Alignment, Vertalign, picturename)
    SELECT NEW.formm_id, coalesce(NEW.forms_id, m.forms_id), m.formm_tipus, m.hossz_ell, coalesce(NEW.ertek, m.ertek),
           m.top, m.Left_, m.Height, m.Width, m.Fontcharset, m.Fontcolor, m.FontHeight, m.FontName, m.Fontpitch,
           m.Fontsize, m.Fontstylebold, m.Fontstyleitalic, m.Fontstyleunderline, m.Fontstylestrikeout, m.frameWidth,
           m.DrawTop, m.DrawBottom, m.DrawLeft, m.DrawRight, m.Color, m.Autosize, m.wordwrap, m.required, m.Alignment,
           m.Vertalign, m.picturename
      FROM biz_mezo m WHERE m.formm_id = NEW.from_formm_id;
END;
