-- A word inside a part's name ("Résznév szerint": "%golf 100") is found through an index of
-- the name's three-letter pieces, not by reading every part; the triggers keep it as the
-- names change (plain SQL, so the file stays readable and writable by SQLite's own tools).
CREATE VIRTUAL TABLE IF NOT EXISTS article_name_words USING fts5(art_name, content='article', content_rowid='art_id',
                                                                 tokenize='trigram');
INSERT INTO article_name_words(article_name_words) VALUES ('rebuild');
CREATE TRIGGER IF NOT EXISTS article_name_words_insert AFTER INSERT ON article BEGIN
  INSERT INTO article_name_words(rowid, art_name) VALUES (NEW.art_id, NEW.art_name);
END;
CREATE TRIGGER IF NOT EXISTS article_name_words_delete AFTER DELETE ON article BEGIN
  INSERT INTO article_name_words(article_name_words, rowid, art_name) VALUES ('delete', OLD.art_id, OLD.art_name);
END;
CREATE TRIGGER IF NOT EXISTS article_name_words_update AFTER UPDATE OF art_id, art_name ON article BEGIN
  INSERT INTO article_name_words(article_name_words, rowid, art_name) VALUES ('delete', OLD.art_id, OLD.art_name);
  INSERT INTO article_name_words(rowid, art_name) VALUES (NEW.art_id, NEW.art_name);
END;
