#!/usr/bin/env bash
# Counts the shop's recurring beats over every episode, so that an edit can see which openings,
# proofs, payments and farewells too many episodes share. Run from anywhere:
#   tools/story/frames.sh          a table: beat, how many episodes, which
#   tools/story/frames.sh --lines  the matching lines too
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../content/episodes"
show_lines=0
[ "${1:-}" = "--lines" ] && show_lines=1

# a block of an episode (section N, or a talk label): the rows from its label to the next
# label, speaker and speech only ("##" dropped)
section() {
    local want="$2"
    [[ "$want" =~ ^[0-9]$ ]] && want="scenario_$want"
    awk -F'\t' -v want="$want" '
        /^#/ { next }
        $1 != "+" && $1 != "" { on = ($1 == want) }
        on { gsub(/##/, "", $4); print $3 "\t" $4 }' "$1/scenario.tsv"
}

# beat name | section | where (first N rows, last N rows, or all) | extended regex on "speaker<TAB>speech"
beats=(
    "field opens: あの日の…は、…にいた|talk_opening|all|あの日の.{1,6}は、.*いた"
    "s1 dial: ダイヤルが、N年を…巻き戻した|1|all|ダイヤルが、.*年.*巻き戻"
    "s1 the rule told in full (灰色のコート…一日だけ…)|1|all|戻れるのは、その一日だけ"
    "s3 opens: client's ただいま|3|first3|ただいま"
    "s3 keeper's どうぞ echo near the start|3|first4|^店主	どうぞ"
    "s3 a proof from bag/notebook/pass case|3|all|(鞄|かばん|バッグ|手帳|定期入れ|パスケース|財布|ポケット)(から|の中)"
    "s3 古い|3|all|古い"
    "s3 ends on the door closing|3|last4|(戸|扉|ドア).*(閉|しま|鳴)"
    "any お代は、…いただきました|any|all|お代は.*いただきました"
    "s3 ends on the client walking out (出ていった)|3|last2|出ていっ"
    "s3 keeper's payment: じゅうぶん / たしかに|3|all|^店主	.*(じゅうぶん|たしかに|確かに)"
    "s1 the price: お代は、帰ってから|1|all|お代は、(お)?帰っ"
    "s1 the coat: 誰も…気づきません / 知りません|1|all|(誰|だれ)も.*(気づきません|知りません)"
    "s1 the price: お代は、その日の話|1|all|お代は、その日の(お)?話"
)

printf '%-48s %5s  %s\n' beat count episodes
for beat in "${beats[@]}"; do
    IFS='|' read -r name sec where regex <<<"$beat"
    hits=() lines=()
    for dir in */; do
        ep="${dir%/}"
        [ -f "$ep/scenario.tsv" ] && [ "$ep" != BASE ] || continue
        if [ "$sec" = any ]; then
            text="$(for s in 1 2 3 4; do section "$ep" "$s"; done)"
        else
            text="$(section "$ep" "$sec")"
        fi
        case "$where" in
            first*) text="$(head -n "${where#first}" <<<"$text")" ;;
            last*) text="$(tail -n "${where#last}" <<<"$text")" ;;
        esac
        if found="$(grep -E -- "$regex" <<<"$text")"; then
            hits+=("$ep")
            lines+=("$(sed "s/^/    $ep: /" <<<"$found")")
        fi
    done
    printf '%-48s %5d  %s\n' "$name" "${#hits[@]}" "${hits[*]:-}"
    if [ $show_lines -eq 1 ] && [ ${#lines[@]} -gt 0 ]; then printf '%s\n' "${lines[@]}"; fi
done
