;;; emacs_client.el --- eglot against vemo-format --lsp, headless  -*- lexical-binding: t -*-

;; Starts eglot from an `eglot-server-programs' entry on a SQL buffer and on a
;; C buffer with embedded SQL, formats the whole SQL buffer and a region inside
;; the C function, and reads the unbalanced-parenthesis diagnostic through
;; flymake.  editor_clients_test.sh makes the fixtures and runs it:
;;   emacs --batch -l emacs_client.el
;; with VEMO_FORMAT and FIXTURES (the fixture folder) in the environment.

(require 'eglot)
(require 'flymake)
(require 'cl-lib)

(defvar vemo-failures nil)

(defun vemo-check (condition what)
  (unless condition (push what vemo-failures)))

(defun vemo-fixture (name)
  (expand-file-name name (getenv "FIXTURES")))

(defun vemo-file-text (name)
  (with-temp-buffer
    (set-buffer-multibyte nil)
    (insert-file-contents-literally (vemo-fixture name))
    (buffer-string)))

(defun vemo-buffer-bytes ()
  "The buffer's text encoded as saving it would store it."
  (encode-coding-string (buffer-substring-no-properties (point-min) (point-max)) 'utf-8-unix))

(defun vemo-wait-for (predicate seconds)
  "Let the server's messages in until PREDICATE holds or SECONDS pass."
  (let ((deadline (+ (float-time) seconds)))
    (while (and (not (funcall predicate)) (< (float-time) deadline))
      (accept-process-output nil 0.05))
    (funcall predicate)))

;; Embedded SQL in C: Emacs knows no Pro*C-style extension of its own.
(add-to-list 'auto-mode-alist '("\\.pc\\'" . c-mode))

;; The settings: initializationOptions from the server program's entry and the
;; workspace configuration (sent at connection and on request) under "vemo".
(setq eglot-server-programs
      `(((sql-mode c-mode) . (,(getenv "VEMO_FORMAT") "--lsp"
                              :initializationOptions (:keyword-case "lower")))))
(setq-default eglot-workspace-configuration '((:vemo . (:wrap 20))))
(setq eglot-sync-connect t
      eglot-connect-timeout 10
      eglot-autoshutdown t
      flymake-no-changes-timeout nil)

(defun vemo-open (name)
  "Visit NAME; the first buffer starts eglot, the others join its server."
  (find-file (vemo-fixture name))
  (unless (eglot-current-server) (call-interactively #'eglot))
  (vemo-check (eglot-current-server) (format "eglot does not manage %s" name)))

(defun vemo-run ()
  ;; Whole buffer.
  (vemo-open "whole.sql")
  (eglot-format-buffer)
  (vemo-check (equal (vemo-buffer-bytes) (vemo-file-text "whole.expected"))
              (format "the formatted buffer differs from vemo-format's output:\n%s" (buffer-string)))

  ;; A region in the middle of the statement inside main widens to its whole line.
  (vemo-open "embedded.pc")
  (goto-char (point-min))
  (forward-line 2)
  (let ((begin (+ (point) 14)))
    (eglot-format begin (+ begin 6)))
  (vemo-check (equal (vemo-buffer-bytes) (vemo-file-text "embedded.expected"))
              (format "the region was not formatted as expected:\n%s" (buffer-string)))

  ;; The diagnostic of the unbalanced statement, after characters of two and
  ;; four bytes: flymake counts characters, the server UTF-16 units.
  (vemo-open "unbalanced.sql")
  (let (found)
    ;; Flymake asks its backends on its own timers, which a batch session
    ;; does not run: ask eglot's backend for what the server published.
    (vemo-wait-for (lambda ()
                     (flymake-start)
                     ;; eglot puts the diagnostic's source before its text.
                     (setq found (cl-find "vemo: Unbalanced parenthesis" (flymake-diagnostics)
                                          :key #'flymake-diagnostic-text :test #'equal)))
                   10)
    (vemo-check found "no \"Unbalanced parenthesis\" diagnostic")
    (when found
      (save-excursion
        (goto-char (flymake-diagnostic-beg found))
        (vemo-check (= (1- (line-number-at-pos)) (string-to-number (getenv "BAD_LINE")))
                    (format "the diagnostic is on line %d" (1- (line-number-at-pos))))
        (vemo-check (= (current-column) (string-to-number (getenv "BAD_CHARACTER_COLUMN")))
                    (format "the diagnostic starts at character %d" (current-column))))
      (vemo-check (eq (flymake-diagnostic-type found) 'eglot-warning)
                  (format "the diagnostic is a %s" (flymake-diagnostic-type found))))))

(condition-case failure
    (vemo-run)
  (error (push (format "the script failed: %S" failure) vemo-failures)))

(ignore-errors (eglot-shutdown-all))

(if vemo-failures
    (progn
      (dolist (failure (reverse vemo-failures)) (message "FAIL: %s" failure))
      (kill-emacs 1))
  (princ (format "emacs %s, %s: ok\n" emacs-version
                 (file-name-nondirectory (directory-file-name (file-name-directory (locate-library "eglot"))))))
  (kill-emacs 0))
