# bash completion for sorvinde-scan -*- shell-script -*-

_sorvinde_scan() {
    local cur prev words cword
    _init_completion -s || return

    case $prev in
        --mode)
            COMPREPLY=($(compgen -W 'exact images music sound' -- "$cur"))
            return ;;
        --match)
            COMPREPLY=($(compgen -W 'title title-artist' -- "$cur"))
            return ;;
        --duration)
            COMPREPLY=($(compgen -W 'auto ignore' -- "$cur"))
            return ;;
        --threads | --min-size | --similarity | --fuzzy | --tolerance | --threshold)
            return ;;
        --save | --from)
            _filedir json
            return ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--mode --threads --json --trash-copies
            --delete-copies --dry-run --min-size --similarity --match --fuzzy
            --tolerance --threshold --duration --save --from --help' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    _filedir -d
} &&
    complete -F _sorvinde_scan sorvinde-scan
